/*
 * Turns a stream of monitor messages, from a live server or a raw file, into lines of truth and
 * sends the script's commands along the way. run() first gets the script and the files ready; then
 * either loop passes its messages to handle(), which updates the scene, writes a line and says
 * whether to go on. Time is counted in frames written, not taken from the wall clock, so the
 * script and the duration follow the stream.
 */
#include "MatchRecorder.h"

#include "ScriptReader.h"
#include "TrainerCommands.h"

#include <chrono>
#include <iostream>
#include <thread>

std::atomic<bool> MatchRecorder::s_Stop{false};

bool MatchRecorder::failed(const std::string& strWhy) {
  std::cerr << "tarnvik_recorder: " << strWhy << std::endl;
  return false;
}

bool MatchRecorder::prepare() {
  std::string strError;
  if (!m_Options.scriptFile.empty() &&
      !ScriptReader::readFile(m_Options.scriptFile, m_Script, strError))
    return failed(strError);
  std::string strCommand;
  // The commands made here are thrown away: this is a trial, so that an event without a command
  // ends the run before an output file is truncated or a server contacted.
  for (const ScriptEvent& event : m_Script)
    if (!TrainerCommands::text(event, strCommand, strError))
      return failed(m_Options.scriptFile + ": " + strError);
  m_Out = &std::cout;
  if (!m_Options.outFile.empty()) {
    m_OutFile.open(m_Options.outFile, std::ios::out | std::ios::trunc);
    if (!m_OutFile)
      return failed("cannot write " + m_Options.outFile);
    m_Out = &m_OutFile;
  }
  if (!m_Options.rawFile.empty()) {
    m_Raw.open(m_Options.rawFile, std::ios::out | std::ios::trunc);
    if (!m_Raw)
      return failed("cannot write " + m_Options.rawFile);
  }
  return true;
}

int MatchRecorder::run() {
  if (!prepare())
    return 1;
  return m_Options.replayFile.empty() ? runLive() : runReplay();
}

// The server may still be starting: connecting is tried again until the wait is over.
bool MatchRecorder::connect() {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(m_Options.connectWait * 1000));
  std::string strError;
  while (!m_Link.open(m_Options.host, m_Options.port, strError)) {
    // Tested only after a failed attempt, so even a wait of 0 tries once.
    if (s_Stop || std::chrono::steady_clock::now() >= deadline)
      return failed(strError);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

int MatchRecorder::runLive() {
  if (!connect())
    return 1;
  std::string strMessage;
  const int iStepMs = 100;
  int iIdleMs = 0;
  while (!s_Stop) {
    const MonitorLink::Read read = m_Link.receive(strMessage, iStepMs);
    if (read == MonitorLink::Read::Closed)
      return 0;
    if (read == MonitorLink::Read::Timeout) {
      iIdleMs += iStepMs;
      // failed() returns false, which as an int would be exit status 0; the comma puts 1 in its
      // place.
      if (iIdleMs >= m_Options.idleLimit * 1000)
        return failed("no message from the server for " + std::to_string(iIdleMs / 1000) + " s"), 1;
      continue;
    }
    iIdleMs = 0;
    if (!handle(strMessage))
      break;
  }
  return 0;
}

int MatchRecorder::runReplay() {
  std::ifstream in(m_Options.replayFile);
  if (!in)
    return failed("cannot read " + m_Options.replayFile), 1;
  std::string strMessage;
  while (!s_Stop && std::getline(in, strMessage))
    if (!strMessage.empty() && !handle(strMessage))
      break;
  return 0;
}

bool MatchRecorder::handle(const std::string& strMessage) {
  if (m_Raw.is_open())
    m_Raw << strMessage << '\n' << std::flush;
  // The raw line is written before this, so a replay also meets the messages that did not fit.
  if (!m_Scene.apply(strMessage)) {
    // An update that does not fit: the tree is wrong until the next whole scene.
    if (!m_AskedForScene && m_Link.isOpen())
      m_Link.send("(reqfullstate)");
    // Keeps the request to one until a message applies again.
    m_AskedForScene = true;
    return true;
  }
  if (!m_Scene.hasScene())
    return true;
  m_AskedForScene = false;
  // The first frame has time 0, the 26th 25 * 0.04 = 1.0.
  const double dTime = static_cast<double>(m_Frames++) * FRAME_SECONDS;
  const TruthFrame frame = m_Scene.truth(dTime);
  *m_Out << frame.json() << '\n' << std::flush;
  // Negative means not started; once set, the start stays even if robots leave.
  if (m_ClockStart < 0 && frame.players.size() >= static_cast<std::size_t>(m_Options.startRobots))
    m_ClockStart = dTime;
  if (m_ClockStart < 0)
    return true;
  const double dClock = dTime - m_ClockStart;
  runEvents(dClock);
  // The tolerance absorbs rounding in the multiples of 0.04. The frame that reaches the duration
  // has already been written and its events sent.
  return m_Options.duration <= 0 || dClock < m_Options.duration - 1e-9;
}

void MatchRecorder::runEvents(double dClock) {
  std::string strCommand, strError;
  // Stops at the first event not yet due, so one listed behind a later one waits for it. An event
  // is passed over even when no link is open, as in a replay.
  for (; m_NextEvent < m_Script.size() && m_Script[m_NextEvent].time <= dClock + 1e-9;
       ++m_NextEvent)
    if (TrainerCommands::text(m_Script[m_NextEvent], strCommand, strError) && m_Link.isOpen())
      m_Link.send(strCommand);
}
