#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, ASan, UBSan) in their own build folder and runs each on
# its seed corpus: the save-file loader (CMake target save_loader_fuzz, seeds fuzz/corpus) and
# the replay reader (replay_file_fuzz, seeds fuzz/corpus-replay). Fails on any crash, leak or
# timeout. FUZZ_SECONDS overrides the 30-second run of each.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=build/fuzz
SECONDS_TO_RUN=${FUZZ_SECONDS:-30}
CXX=${FUZZ_CXX:-clang++}
# name, CMake target, committed seeds
FUZZERS=(
  "save loader:save_loader_fuzz:fuzz/corpus"
  "replay reader:replay_file_fuzz:fuzz/corpus-replay"
)

if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: FAILED, $CXX not found (install clang and libclang-rt-14-dev)"
  exit 1
fi
mkdir -p "$OUT"

targets=()
for f in "${FUZZERS[@]}"; do
  IFS=: read -r _ target _ <<<"$f"
  targets+=("$target")
done
if ! { cmake -S . -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=None \
         -DCMAKE_CXX_FLAGS="-g -O1 -fno-omit-frame-pointer" -DSOUL_SANITIZE=ON -DSOUL_FUZZ=ON \
         -DSOUL_BUILD_TESTS=OFF -DSOUL_BUILD_BENCH=OFF &&
       cmake --build "$OUT" --target "${targets[@]}" -j"${FUZZ_JOBS:-6}"; } >"$OUT/build.log" 2>&1; then
  tail -n 40 "$OUT/build.log" >&2
  echo "fuzz: FAILED, the fuzzers do not build (log $OUT/build.log)"
  exit 1
fi

failed=0
for f in "${FUZZERS[@]}"; do
  IFS=: read -r name target seeds_dir <<<"$f"
  bin=$OUT/$target
  work=$OUT/$target.d
  stamp=$(sha256sum "$bin" | cut -d' ' -f1)
  # A build that already passed a full run with these seeds is not run again, so a second
  # ./test with no change stays quick; FUZZ_ALWAYS=1 runs it anyway.
  seeds=$(cat "$seeds_dir"/* 2>/dev/null | sha256sum | cut -d' ' -f1)
  if [ -z "${FUZZ_ALWAYS:-}" ] && [ "$(cat "$work/passed" 2>/dev/null)" = "$stamp $seeds $SECONDS_TO_RUN" ]; then
    echo "fuzz: $name unchanged since its last clean ${SECONDS_TO_RUN} s run, not run again (FUZZ_ALWAYS=1 runs it)"
    continue
  fi

  # New inputs go to the working corpus, never into the committed seeds.
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -f "$work"/artifacts/* "$work/passed"
  set +e
  "$bin" "$work/corpus" "$seeds_dir" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    >"$work/last-run.log" 2>&1
  status=$?
  set -e

  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/last-run.log" | grep -o '[0-9]*$' || true)
  if [ "$status" -ne 0 ] || ls "$work"/artifacts/* >/dev/null 2>&1; then
    tail -n 40 "$work/last-run.log" >&2
    echo "fuzz: FAILED, $name fuzzer found a problem (exit $status); inputs in $work/artifacts/, log $work/last-run.log"
    failed=1
    continue
  fi
  echo "$stamp $seeds $SECONDS_TO_RUN" >"$work/passed"
  echo "fuzz: $name ok, ${runs:-?} inputs in ${SECONDS_TO_RUN} s, no crash, leak or timeout"
done
exit "$failed"
