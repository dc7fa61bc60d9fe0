#!/usr/bin/env bash
# Soak: the autoplay bot plays chapter after chapter (deaths and retries included) headless
# under AddressSanitizer and UndefinedBehaviorSanitizer, the program started again for every
# chapter on the same save folder. Fails on any sanitizer report, a run that does not end
# cleanly, a save file that does not load, or peak memory that keeps growing run after run.
#
#   scripts/soak.sh HOURS                 wall-clock hours of soak
#   scripts/soak.sh --runs N [--seconds S] N runs of S simulated seconds each (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/soak.sh HOURS | --runs N [--seconds S]" >&2
    exit 2
}

hours=""
runs=""
seconds=600
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="${2:-}"; shift 2 || usage ;;
        --seconds) seconds="${2:-}"; shift 2 || usage ;;
        -h|--help) usage ;;
        *) [ -z "$hours" ] || usage; hours="$1"; shift ;;
    esac
done
number='^[0-9]+([.][0-9]+)?$'
if [ -n "$runs" ]; then
    [[ "$runs" =~ ^[0-9]+$ ]] || usage
elif ! [[ "$hours" =~ $number ]]; then
    usage
fi
[[ "$seconds" =~ $number ]] || usage

BUILD="${SOAK_BUILD:-build/asan}"
if [ ! -x "$BUILD/soul-arcade" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOUL_SANITIZE=ON >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target soul-arcade
fi
GAME="$BUILD/soul-arcade"

work="$(mktemp -d "${TMPDIR:-/tmp}/soul-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
saves="$work/saves"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

deadline=""
if [ -z "$runs" ]; then
    deadline=$(( $(date +%s) + $(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }') ))
fi

fail() {
    echo "soak: FAILED in run $run: $1" >&2
    [ -f "$log" ] && tail -n 40 "$log" >&2
    exit 1
}

peaks=()
run=0
while :; do
    if [ -n "$runs" ]; then
        [ "$run" -lt "$runs" ] || break
    else
        [ "$(date +%s)" -lt "$deadline" ] || break
    fi
    run=$((run + 1))
    log="$work/run-$run.log"
    code=0
    # Straight into the saved chapter through the loading card, as Continue does.
    "$GAME" --headless --autoplay --scene LoadingScreen --seed "$run" --seconds "$seconds" \
        --save-dir "$saves" \
        >"$log" 2>&1 || code=$?
    if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$log"; then
        fail "a sanitizer report"
    fi
    [ "$code" -eq 0 ] || fail "the program exited with $code"
    # The store names a save it could not load as it moves it aside or falls back.
    if grep -qE "save file '[^']*'.*(moved aside|using its backup|no good backup)" "$log"; then
        fail "a save that did not load"
    fi
    peak=$(sed -n 's/.*peak memory \([0-9.]*\) MB.*/\1/p' "$log" | tail -n 1)
    [ -n "$peak" ] || fail "no summary line"
    peaks+=("$peak")
    echo "soak: run $run ok, peak memory $peak MB"
done
[ "$run" -gt 0 ] || { echo "soak: no run fitted in the time given" >&2; exit 1; }

# Growing memory: the last third of the runs against the first third, with room for noise.
awk -v list="${peaks[*]}" 'BEGIN {
    n = split(list, p, " ")
    if (n < 3) exit 0
    third = int(n / 3)
    for (i = 1; i <= third; i++) first += p[i]
    for (i = n - third + 1; i <= n; i++) last += p[i]
    first /= third; last /= third
    if (last > first * 1.10 + 8) {
        printf "soak: FAILED: peak memory grew from %.1f MB to %.1f MB\n", first, last > "/dev/stderr"
        exit 1
    }
}'
echo "soak: $run runs passed"
