#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# included) and runs each for FUZZ_SECONDS (10 by default): a short run belongs in ./test, a
# long one is run by hand, e.g. FUZZ_SECONDS=600 scripts/fuzz.sh. Corpora are kept in
# ${BUILD_DIR:-build-fuzz}/corpus, so later runs go on from earlier ones.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The same packages as ./test's set-up brings; here too for a run by hand.
"$root/scripts/ensure-packages.sh" clang libclang-rt-14-dev cmake ninja-build
build="${BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-10}"
mkdir -p "$build"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVFD_FUZZ=ON -DVFD_WINDOW=OFF >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
targets=(fuzz_reply_check fuzz_reply_assembler fuzz_request_parser fuzz_round_trip fuzz_sequence
  fuzz_telnet)
# Files a target starts from besides its corpus: what a user writes, for the parser's words.
declare -A seeds=([fuzz_sequence]="$root/docs/sequences")
# Inputs longer than libFuzzer's 4 KiB by default: a step's line is bounded at 500 characters,
# and only a longer line shows whether the bound holds.
declare -A lengths=([fuzz_sequence]=65536)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for ${seconds} s"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    ${lengths[$target]:+-max_len="${lengths[$target]}"} "$corpus" \
    ${seeds[$target]:+"${seeds[$target]}"} 2>"$build/$target.log" ||
    { tail -n 40 "$build/$target.log"; exit 1; }
  grep -E "stat::(number_of_executed_units|average_exec_per_sec)" "$build/$target.log" || true
  echo "corpus: $(find "$corpus" -type f | wc -l) inputs"
done
