#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own. In between, when clang's libFuzzer is
# there, the fuzz targets run for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

# The suite against the real simulation server runs where that server is installed
# (scripts/real-server.sh install); elsewhere it is left out with one line saying so.
ctest_args=(--output-on-failure -j "$jobs")
excluded=""
if ! scripts/real-server.sh installed; then
  echo "== real-server suite skipped: the simulation server is not installed (scripts/real-server.sh install)"
  excluded="realserver"
fi
# The replay page's test runs in Debian's Chromium, installed here when missing; where it
# cannot be, the script says so in one line and the test is left out.
if ! scripts/browser-deps.sh; then
  excluded="${excluded:+$excluded|}browser"
fi
normal_args=("${ctest_args[@]}")
[ -z "$excluded" ] || normal_args+=(-LE "$excluded")
# The replay tests run Python and a browser, nothing built with the sanitizers: once is enough.
sanitize_args=("${ctest_args[@]}" -LE "${excluded:+$excluded|}replay")

echo "== build and test (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build "${normal_args[@]}"

# The fuzz targets need clang's libFuzzer; each runs for a minute from its seed corpus.
probe=$(mktemp -d)
if command -v clang++ >/dev/null 2>&1 &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -fsanitize=fuzzer -x c++ - -o "$probe/probe" >/dev/null 2>&1; then
  echo "== fuzz the S-expression reader, the scene loader, perception, settings and formations"
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
    -DTARNVIK_TESTS=OFF -DTARNVIK_BENCHMARKS=OFF
  targets="SLangParserFuzz:sexp SceneLoadFuzz:scene PerceptionFuzz:perception SettingsFuzz:settings"
  targets="$targets FormationsFuzz:formations"
  # The reader's differential target is built only where its source is there.
  if [ -f fuzz/SLangReaderDiffFuzz.cpp ]; then
    targets="$targets SLangReaderDiffFuzz:sexp"
  fi
  names=()
  for target in $targets; do names+=("${target%%:*}"); done
  cmake --build build-fuzz -j "$jobs" --target "${names[@]}"
  for target in $targets; do
    name=${target%%:*}
    work=$(mktemp -d)
    cp "fuzz/corpus/${target##*:}"/* "$work"/
    if ! build-fuzz/fuzz/"$name" -max_total_time=60 -max_len=4096 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$work" >"$work.log" 2>&1; then
      tail -n 40 "$work.log"
      echo "$name found a fault"
      exit 1
    fi
    tail -n 3 "$work.log"
    rm -rf "$work" "$work.log"
  done
else
  echo "== clang++ with libFuzzer not found: fuzz targets skipped"
fi
rm -rf "$probe"

echo "== build and test with sanitizers (build-sanitize/)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNVIK_SANITIZE=ON \
  -DTARNVIK_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize "${sanitize_args[@]}"

