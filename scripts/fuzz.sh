#!/usr/bin/env bash
# Builds the save-file loader's fuzzer (clang, libFuzzer, ASan, UBSan) outside the CMake build
# and runs it on the seed corpus. Fails on any crash, leak or timeout. FUZZ_SECONDS overrides
# the 60-second run.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=build/fuzz
BIN=$OUT/save_loader
SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
SOURCES=(
  fuzz/SaveLoader_fuzz.cpp
  src/platform/store/SaveFileCodec.cpp
  src/platform/store/SafeFile.cpp
  src/platform/store/SaveFileStore.cpp
  src/platform/store/SaveFolderLock.cpp
  src/platform/store/PosixSaveFileSystem.cpp
  src/platform/services/GameServices.cpp
  src/platform/services/LocalGameServices.cpp
  src/platform/core/Debug.cpp
)
FLAGS=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -Isrc -Ifuzz)
CXX=${FUZZ_CXX:-clang++}

if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: FAILED, $CXX not found (install clang and libclang-rt-14-dev)"
  exit 1
fi
mkdir -p "$OUT"

# Rebuild only when a source, a header it can include or the flags changed.
stamp=$( { echo "$CXX ${FLAGS[*]}"; cat "${SOURCES[@]}" fuzz/*.h src/platform/store/*.h \
           src/platform/services/*.h src/platform/core/*.h; } | sha256sum | cut -d' ' -f1)
if [ ! -x "$BIN" ] || [ "$(cat "$OUT/stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -f "$OUT/stamp" "$OUT"/obj-*.o "$OUT"/build-*.log
  pids=()
  for i in "${!SOURCES[@]}"; do
    "$CXX" "${FLAGS[@]}" -c "${SOURCES[$i]}" -o "$OUT/obj-$i.o" 2>"$OUT/build-$i.log" &
    pids+=($!)
  done
  built=1
  for pid in "${pids[@]}"; do wait "$pid" || built=0; done
  if [ "$built" -eq 0 ] || ! "$CXX" "${FLAGS[@]}" "$OUT"/obj-*.o -lz -o "$BIN" 2>"$OUT/build-link.log"; then
    cat "$OUT"/build-*.log >&2
    echo "fuzz: FAILED, the fuzzer does not build (logs in $OUT/)"
    exit 1
  fi
  echo "$stamp" >"$OUT/stamp"
fi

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
