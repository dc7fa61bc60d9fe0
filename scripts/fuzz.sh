#!/usr/bin/env bash
# Builds the save-file loader's fuzzer (clang, libFuzzer, ASan, UBSan) as the CMake target
# save_loader_fuzz in its own build folder and runs it on the seed corpus. Fails on any crash,
# leak or timeout. FUZZ_SECONDS overrides the 60-second run.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=build/fuzz
BIN=$OUT/save_loader_fuzz
SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
CXX=${FUZZ_CXX:-clang++}

if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: FAILED, $CXX not found (install clang and libclang-rt-14-dev)"
  exit 1
fi
mkdir -p "$OUT"

if ! { cmake -S . -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=None \
         -DCMAKE_CXX_FLAGS="-g -O1 -fno-omit-frame-pointer" -DSOUL_SANITIZE=ON -DSOUL_FUZZ=ON \
         -DSOUL_BUILD_TESTS=OFF -DSOUL_BUILD_BENCH=OFF &&
       cmake --build "$OUT" --target save_loader_fuzz -j"${FUZZ_JOBS:-6}"; } >"$OUT/build.log" 2>&1; then
  tail -n 40 "$OUT/build.log" >&2
  echo "fuzz: FAILED, the fuzzer does not build (log $OUT/build.log)"
  exit 1
fi
stamp=$(sha256sum "$BIN" | cut -d' ' -f1)

# A build that already passed a full run with these seeds is not run again, so a second
# ./test with no change stays quick; FUZZ_ALWAYS=1 runs it anyway.
seeds=$(cat fuzz/corpus/* 2>/dev/null | sha256sum | cut -d' ' -f1)
if [ -z "${FUZZ_ALWAYS:-}" ] && [ "$(cat "$OUT/passed" 2>/dev/null)" = "$stamp $seeds $SECONDS_TO_RUN" ]; then
  echo "fuzz: save loader unchanged since its last clean ${SECONDS_TO_RUN} s run, not run again (FUZZ_ALWAYS=1 runs it)"
  exit 0
fi

# New inputs go to the working corpus, never into the committed seeds.
mkdir -p "$OUT/corpus" "$OUT/artifacts"
rm -f "$OUT"/artifacts/*
set +e
"$BIN" "$OUT/corpus" fuzz/corpus -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$OUT/artifacts/" \
  >"$OUT/last-run.log" 2>&1
status=$?
set -e

runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$OUT/last-run.log" | grep -o '[0-9]*$' || true)
if [ "$status" -ne 0 ] || ls "$OUT"/artifacts/* >/dev/null 2>&1; then
  tail -n 40 "$OUT/last-run.log" >&2
  echo "fuzz: FAILED, save loader fuzzer found a problem (exit $status); inputs in $OUT/artifacts/, log $OUT/last-run.log"
  exit 1
fi
echo "$stamp $seeds $SECONDS_TO_RUN" >"$OUT/passed"
echo "fuzz: save loader ok, ${runs:-?} inputs in ${SECONDS_TO_RUN} s, no crash, leak or timeout"
