#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: builds the libFuzzer targets of tests/fuzz with clang and the
# sanitizers (build-fuzz/), then runs each (all by default) for SECONDS (20 by default) from its
# seeds in tests/fuzz/corpus/<name>/. Fails on the first crash, leak, sanitizer report or broken
# property; the input that caused it is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

scripts/setup.sh
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON \
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF
fi
cmake --build "$dir" --parallel "$(nproc)" --target fuzz

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -x /usr/bin/llvm-symbolizer-14 ]; then export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14; fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$dir"/fuzz_*; do [ -x "$f" ] && targets+=("${f##*/fuzz_}"); done
fi
mkdir -p "$dir/findings" "$dir/logs"
for name in "${targets[@]}"; do
  # New inputs go to a scratch corpus: the seeds in the repository stay as they are.
  work="$dir/corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 -max_len=65536
    -artifact_prefix="$dir/findings/$name-")
  if [ -f "tests/fuzz/$name.dict" ]; then args+=(-dict="tests/fuzz/$name.dict"); fi
  log="$dir/logs/$name.log"
  if ! "$dir/fuzz_$name" "${args[@]}" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "== fuzz $name: FAILED (the input is in $dir/findings/)"
    grep -v '^#[0-9]' "$log" | tail -60
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "== fuzz $name: ${runs:-0} runs in ${seconds} s, no finding"
done
