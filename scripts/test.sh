#!/usr/bin/env bash
# Installs what is missing, builds Frostmarrow twice (normal, and with the address
# and undefined-behaviour sanitizers), runs every test in both, runs the
# real-window tests under Xvfb, and runs each fuzz target for a bounded time.
# Fails on the first failure; the fuzz step runs every target, then fails if
# any of them found an input that crashes, leaks, hangs or hits undefined behaviour.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_total=${FROSTMARROW_FUZZ_SECONDS:-240}   # seconds shared by all fuzz targets

bash scripts/setup.sh

step() { printf '\n=== %s\n' "$*"; }

step "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

step "tests (normal build)"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300 -LE e2e)

step "each test program whole, as one process (normal build)"
# ctest runs every case in a process of its own; run whole, a case that leans
# on what an earlier case left behind fails here.
for t in test_engine test_ui test_game test_screens test_app; do
  (cd build/tests && ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     ./"$t" --gtest_brief=1) || { echo "$t failed when run whole"; exit 1; }
done

step "real-window tests under Xvfb (normal build)"
# Two at a time: they time the window's start and close, so they get the machine to themselves.
(cd build && ctest --output-on-failure -j2 --timeout 300 -L e2e)

step "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFROSTMARROW_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"

step "tests (sanitizer build)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600 -LE 'e2e|content')
unset ASAN_OPTIONS UBSAN_OPTIONS

if [ "$fuzz_total" -gt 0 ]; then
  step "fuzz build (clang, libFuzzer)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFROSTMARROW_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$jobs"
  # Every target's log and any failing input (crash-, leak-, timeout-, oom-<hash>) stay
  # here after the run, so a finding can be taken into the corpus and a test.
  findings="$root/build-fuzz/findings"
  mkdir -p "$findings"
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # One target per tests/fuzz/fuzz_<name>.cpp; a binary left over from a removed one is not run.
  mapfile -t targets < <(find tests/fuzz -maxdepth 1 -name 'fuzz_*.cpp' | sort |
                         sed 's#^tests/fuzz/\(.*\)\.cpp$#build-fuzz/tests/fuzz/\1#')
  failed=()
  if [ ${#targets[@]} -gt 0 ]; then
    per=$(( fuzz_total / ${#targets[@]} ))
    [ "$per" -gt 60 ] && per=60
    [ "$per" -lt 5 ] && per=5
    for t in "${targets[@]}"; do
      name=$(basename "$t"); name=${name#fuzz_}
      step "fuzz $name for ${per}s"
      work=$(mktemp -d)
      log="$findings/$name.log"
      [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
      status=0
      (cd "$work" && "$root/$t" -max_total_time="$per" -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work" >"$log" 2>&1) || status=$?
      rm -rf "$work"
      if [ "$status" -eq 0 ]; then
        grep -E 'DONE|^stat::' "$log" || true
        continue
      fi
      # The report from its first line on, without the progress lines before it.
      awk '/ERROR|runtime error/ { on = 1 } on && n++ < 80' "$log" | grep '' || tail -n 40 "$log"
      echo "fuzz $name FAILED (exit $status); whole log: $log"
      input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
      if [ -n "$input" ] && [ -f "$input" ]; then
        size=$(stat -c %s "$input")
        echo "failing input: $input ($size bytes)"
        [ "$size" -le 512 ] && od -A d -t x1z -v "$input"
      fi
      failed+=("$name")
    done
  fi
  unset ASAN_OPTIONS UBSAN_OPTIONS
  if [ ${#failed[@]} -gt 0 ]; then
    step "fuzzing found failing inputs in: ${failed[*]} (kept in $findings)"
    exit 1
  fi
fi

step "all tests passed"
