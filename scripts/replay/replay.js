"use strict";
// The replay page: unpacks the match written by scripts/replay.py, draws the field once and
// moves the markers to the frame shown, on the slider, the arrow keys or playing on its own.
(function () {
  const data = JSON.parse(document.getElementById("replay-data").textContent);
  const SVG = "http://www.w3.org/2000/svg";
  const NO_BELIEF = -32768;

  // The arrays travel as base64 of little-endian numbers.
  function unpack(name, Type) {
    const text = atob(data.arrays[name]);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return new Type(bytes.buffer);
  }
  const time = unpack("time", Float32Array);
  const gametime = unpack("gametime", Float32Array);
  const playmode = unpack("playmode", Uint8Array);
  const score = unpack("score", Uint8Array);
  const ballAt = unpack("ball", Int16Array);
  const pos = unpack("pos", Int16Array);
  const heading = unpack("heading", Int16Array);
  const state = unpack("state", Uint8Array);
  const belief = unpack("belief", Int16Array);
  const frames = data.frames;
  const slots = data.slots;
  const S = slots.length;
  const B = data.beliefSlots.length;
  const PRESENT = 1;
  const FALLEN = 2;

  // ---- the field, drawn once; SVG's y axis points down, so the field's y is drawn negated

  const field = data.field;
  const L = field.length;
  const W = field.width;
  const unit = L / 30; // markers keep their size on the screen whatever the field
  const R = 0.35 * unit;
  const svg = document.getElementById("field");
  const margin = field.goalDepth + 0.6;
  const view = [-L / 2 - margin, -W / 2 - margin, L + 2 * margin, W + 2 * margin];
  svg.setAttribute("viewBox", view.join(" "));

  function make(name, attributes, parent) {
    const element = document.createElementNS(SVG, name);
    for (const key in attributes) element.setAttribute(key, attributes[key]);
    if (parent) parent.appendChild(element);
    return element;
  }
  const lines = make("g", { class: "line", "stroke-width": 0.05 * unit }, svg);
  make("rect", { id: "field-boundary", x: -L / 2, y: -W / 2, width: L, height: W }, lines);
  make("line", { x1: 0, y1: -W / 2, x2: 0, y2: W / 2 }, lines);
  make("circle", { cx: 0, cy: 0, r: field.circle }, lines);
  make("circle", { cx: 0, cy: 0, r: 0.06 * unit, fill: "#fff" }, lines);
  for (const end of [-1, 1]) {
    const goalLine = end * L / 2;
    make("rect", {
      x: end < 0 ? goalLine : goalLine - field.penaltyLength, y: -field.penaltyWidth / 2,
      width: field.penaltyLength, height: field.penaltyWidth,
    }, lines);
    make("rect", {
      class: "goal", x: end < 0 ? goalLine - field.goalDepth : goalLine, y: -field.goalWidth / 2,
      width: field.goalDepth, height: field.goalWidth, "stroke-width": 0.05 * unit,
    }, svg);
  }

  // Beliefs are rings under the robots: one close to its true place shows as a halo around
  // the marker and leaves its number readable.
  const linkLayer = make("g", {}, svg);
  const beliefLayer = make("g", {}, svg);
  const robotLayer = make("g", {}, svg);
  const ball = make("circle", { class: "ball", r: 0.16 * unit, "stroke-width": 0.03 * unit }, svg);

  const robots = slots.map((slot) => {
    const g = make("g", {
      class: "robot " + slot.side, "data-side": slot.side, "data-unum": slot.unum,
    }, robotLayer);
    const turn = make("g", { class: "heading" }, g);
    make("line", { x1: 0, y1: 0, x2: 1.55 * R, y2: 0, "stroke-width": 0.35 * R }, turn);
    make("circle", { class: "nose", cx: 1.55 * R, cy: 0, r: 0.32 * R }, turn);
    make("circle", { class: "body", r: R, "stroke-width": 0.12 * R }, g);
    const k = 0.9 * R;
    const cross = `M${-k},${-k}L${k},${k}M${-k},${k}L${k},${-k}`;
    make("path", { class: "fallen-mark", d: cross, "stroke-width": 0.3 * R }, g);
    make("text", { class: "number", "font-size": 1.15 * R }, g).textContent = slot.unum;
    const title = make("title", {}, g);
    title.textContent = `${slot.team} ${slot.unum} (${slot.side})`;
    return { g, turn };
  });
  const beliefs = data.beliefSlots.map((s) => {
    const link = make("line", { class: "belief-link", "stroke-width": 0.08 * unit }, linkLayer);
    const dot = make("circle", {
      class: "belief", r: 1.3 * R, "stroke-width": 0.28 * R,
      "data-side": slots[s].side, "data-unum": slots[s].unum,
    }, beliefLayer);
    return { slot: s, link, dot };
  });

  // ---- the table of players

  const tbody = document.querySelector("#players tbody");
  const rows = slots.map((slot) => {
    const tr = document.createElement("tr");
    tr.className = slot.side;
    const cells = [slot.team, slot.unum, "", "", "", ""].map((text) => {
      const td = document.createElement("td");
      td.textContent = text;
      tr.appendChild(td);
      return td;
    });
    tbody.appendChild(tr);
    return { tr, cells };
  });
  const beliefOfSlot = new Map(data.beliefSlots.map((s, b) => [s, b]));

  document.getElementById("teams").textContent =
    [data.teams.left, data.teams.right].filter((t) => t).join(" \u2013 ") || "no robots";
  // A side no team plays on has no entry in the legend.
  for (const side of ["left", "right"]) {
    const name = document.getElementById(side + "-name");
    name.textContent = `${data.teams[side]} (${side})`;
    name.hidden = name.previousElementSibling.hidden = !data.teams[side];
  }

  // ---- one frame

  const slider = document.getElementById("slider");
  slider.max = Math.max(0, frames - 1);
  const labels = {
    time: document.getElementById("clock-time"),
    game: document.getElementById("game-time"),
    mode: document.getElementById("play-mode"),
    score: document.getElementById("score"),
    frame: document.getElementById("frame-number"),
  };
  const metres = (v) => (v / 100).toFixed(2);
  let current = -1;

  // The table, the costliest part to lay out, follows a playing match five times a second.
  const TABLE_EVERY_MS = 200;
  let tableShown = 0;

  function showTable(i) {
    tableShown = performance.now();
    for (let s = 0; s < S; ++s) {
      const k = i * S + s;
      const row = rows[s];
      const present = (state[k] & PRESENT) !== 0;
      const fallen = (state[k] & FALLEN) !== 0;
      row.tr.classList.toggle("absent", !present);
      row.tr.classList.toggle("fallen", present && fallen);
      const x = pos[2 * k];
      const y = pos[2 * k + 1];
      const b = beliefOfSlot.get(s);
      const bx = b === undefined || !present ? NO_BELIEF : belief[2 * (i * B + b)];
      const by = bx === NO_BELIEF ? 0 : belief[2 * (i * B + b) + 1];
      row.cells[2].textContent = present ? `${metres(x)}, ${metres(y)}` : "";
      row.cells[3].textContent = bx === NO_BELIEF ? "" : `${metres(bx)}, ${metres(by)}`;
      row.cells[4].textContent =
        bx === NO_BELIEF ? "" : `${(Math.hypot(bx - x, by - y) / 100).toFixed(2)} m`;
      row.cells[5].textContent = !present ? "absent" : fallen ? "fallen" : "";
    }
  }

  function show(i, whilePlaying = false) {
    i = Math.max(0, Math.min(frames - 1, Math.round(i)));
    current = i;
    for (let s = 0; s < S; ++s) {
      const k = i * S + s;
      const robot = robots[s];
      const present = (state[k] & PRESENT) !== 0;
      robot.g.style.display = present ? "" : "none";
      if (!present) continue;
      robot.g.setAttribute("transform", `translate(${pos[2 * k] / 100} ${-pos[2 * k + 1] / 100})`);
      robot.turn.setAttribute("transform", `rotate(${-heading[k] / 100})`);
      robot.g.classList.toggle("fallen", (state[k] & FALLEN) !== 0);
    }
    for (let b = 0; b < B; ++b) {
      const k = i * S + beliefs[b].slot;
      const bx = belief[2 * (i * B + b)];
      const visible = bx !== NO_BELIEF && (state[k] & PRESENT) !== 0;
      beliefs[b].link.style.display = beliefs[b].dot.style.display = visible ? "" : "none";
      if (!visible) continue;
      const by = belief[2 * (i * B + b) + 1];
      const link = beliefs[b].link;
      link.setAttribute("x1", pos[2 * k] / 100);
      link.setAttribute("y1", -pos[2 * k + 1] / 100);
      link.setAttribute("x2", bx / 100);
      link.setAttribute("y2", -by / 100);
      beliefs[b].dot.setAttribute("cx", bx / 100);
      beliefs[b].dot.setAttribute("cy", -by / 100);
    }
    ball.setAttribute("cx", ballAt[2 * i] / 100);
    ball.setAttribute("cy", -ballAt[2 * i + 1] / 100);
    labels.time.textContent = `time ${time[i].toFixed(2)} s`;
    labels.game.textContent = `game time ${gametime[i].toFixed(2)} s`;
    labels.mode.textContent = data.playmodes[playmode[i]];
    labels.score.textContent =
      data.hasScore ? `score ${score[2 * i]} : ${score[2 * i + 1]}` : "no score";
    labels.frame.textContent = `frame ${i + 1} of ${frames}`;
    if (!whilePlaying || performance.now() - tableShown >= TABLE_EVERY_MS) showTable(i);
    if (Number(slider.value) !== i) slider.value = i;
  }

  // ---- playing: the match clock runs at the chosen speed, and each screen refresh shows the
  // last frame at or before it

  const playButton = document.getElementById("play");
  const speedChoice = document.getElementById("speed");
  let playing = false;
  let clock = 0;
  let lastTick = 0;
  let request = 0;

  function frameAt(t) {
    let low = 0;
    let high = frames - 1;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (time[mid] <= t) low = mid;
      else high = mid - 1;
    }
    return low;
  }
  function tick(now) {
    if (!playing) return;
    clock += ((now - lastTick) / 1000) * Number(speedChoice.value);
    lastTick = now;
    const i = frameAt(clock);
    if (i !== current) show(i, true);
    if (i >= frames - 1) setPlaying(false);
    else request = requestAnimationFrame(tick);
  }
  function setPlaying(on) {
    if (on && current >= frames - 1) show(0);
    playing = on && frames > 1;
    playButton.textContent = playing ? "Pause" : "Play";
    cancelAnimationFrame(request);
    if (!playing) showTable(current);
    if (playing) {
      clock = time[current];
      lastTick = performance.now();
      request = requestAnimationFrame(tick);
    }
  }
  function step(by) {
    setPlaying(false);
    show(current + by);
  }

  playButton.addEventListener("click", () => setPlaying(!playing));
  document.getElementById("previous").addEventListener("click", () => step(-1));
  document.getElementById("next").addEventListener("click", () => step(1));
  slider.addEventListener("input", () => jump(Number(slider.value)));
  document.addEventListener("keydown", (event) => {
    // The slider and the speed list have arrow keys of their own.
    if (event.target === slider || event.target === speedChoice) return;
    // A button takes the space bar as a click of its own.
    if (event.key === " " && event.target instanceof HTMLButtonElement) return;
    if (event.key === " ") setPlaying(!playing);
    else if (event.key === "ArrowLeft") step(-1);
    else if (event.key === "ArrowRight") step(1);
    else return;
    event.preventDefault();
  });

  show(0);

  // A small hook for tests and for the browser's console.
  function jump(i) {
    show(i);
    clock = time[current];
  }
  window.tarnvikReplay = {
    frames,
    show: jump,
    frame: () => current,
    seek: (t) => jump(frameAt(t)),
    playing: () => playing,
  };
})();
