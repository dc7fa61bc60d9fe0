#!/usr/bin/env bash
# Soak: the autoplay bot plays chapter after chapter (deaths and retries included) headless
# under AddressSanitizer and UndefinedBehaviorSanitizer, the program started again for every
# run on the same save folder. Runs take three turns. The first of each three starts at the
# main menu and continues the story save there (the first makes a new game on easy), so a
# chapter the bot finishes moves the next of them on to the next chapter. The bot seldom
# gets through a chapter's waves, so the second opens the later chapters' scenes in turn
# (Section2 to Section5, then Endless), each on the save the scene finds, and the third opens
# the chapters' boss-wave scenes in turn (Section1Boss to Section5Boss: the chapter straight
# at its boss wave), so every chapter and every boss its wave table brings is soaked; one
# whose run met no boss (its boss is not built yet) leaves the turns, and once none is left
# the third turn starts at the main menu too. Each run's line names the bosses the bot
# fought, and the last line all of them. Fails on any
# sanitizer report, a run that does not end cleanly or lacks its summary or bot line, a save
# file that does not load, or peak memory that keeps growing from run to run of the same
# scene.
#
#   scripts/soak.sh HOURS                 wall-clock hours of soak
#   scripts/soak.sh --runs N [--seconds S] N runs of S simulated seconds each (default 600)
#   --want-death                          also fail unless the bot died and retried at least
#                                         once across the runs
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/soak.sh HOURS | --runs N [--seconds S] [--want-death]" >&2
    exit 2
}

hours=""
runs=""
seconds=600
want_death=0
chapters=(Section2 Section3 Section4 Section5 Endless)
# Every story chapter has one, named after it; a chapter whose boss has not landed yet
# brings none to fight there.
bosses=(Section1Boss Section2Boss Section3Boss Section4Boss Section5Boss)
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="${2:-}"; shift 2 || usage ;;
        --seconds) seconds="${2:-}"; shift 2 || usage ;;
        --want-death) want_death=1; shift ;;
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
# A small quarantine keeps freed memory from counting in the peak: with the default 256 MB a
# run's peak follows how much it churned (harder waves, longer fights), not what it kept.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:quarantine_size_mb=16"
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

# One peak list per scene the runs end in: chapters differ in size, so only like is
# compared with like.
declare -A peaks
declare -A fought
bossTurn=0
deaths=0
retries=0
run=0
while :; do
    if [ -n "$runs" ]; then
        [ "$run" -lt "$runs" ] || break
    else
        [ "$(date +%s)" -lt "$deadline" ] || break
    fi
    run=$((run + 1))
    log="$work/run-$run.log"
    start=()
    turn=$(( (run - 1) / 3 ))
    case $((run % 3)) in
        2) start=(--scene "${chapters[$(( turn % ${#chapters[@]} ))]}") ;;
        0) if [ "${#bosses[@]}" -gt 0 ]; then
               bossScene=${bosses[$(( bossTurn % ${#bosses[@]} ))]}
               start=(--scene "$bossScene")
           fi ;;
    esac
    code=0
    "$GAME" --headless --autoplay "${start[@]}" --seed "$run" --seconds "$seconds" \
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
    summary=$(grep -E '^headless run: ' "$log" | tail -n 1)
    peak=$(sed -n 's/.*peak memory \([0-9.]*\) MB.*/\1/p' <<<"$summary")
    scene=$(sed -n 's/^headless run: scene \([^,]*\),.*/\1/p' <<<"$summary")
    [ -n "$peak" ] && [ -n "$scene" ] || fail "no summary line"
    bot=$(grep -E '^autoplay: ' "$log" | tail -n 1)
    [ -n "$bot" ] || fail "no autoplay line"
    died=$(sed -n 's/.* deaths \([0-9]*\),.*/\1/p' <<<"$bot")
    retried=$(sed -n 's/.* retries \([0-9]*\),.*/\1/p' <<<"$bot")
    [ -n "$died" ] && [ -n "$retried" ] || fail "an autoplay line without deaths and retries"
    bossList=$(sed -n 's/.*, bosses fought \(.*\)$/\1/p' <<<"$bot")
    [ -n "$bossList" ] || fail "an autoplay line without the bosses fought"
    if [ "$bossList" != none ]; then
        IFS=';' read -ra names <<<"$bossList"
        for name in "${names[@]}"; do fought["${name# }"]=1; done
    fi
    if [ -n "${bossScene:-}" ]; then
        if [ "$bossList" = none ]; then
            kept=()
            for b in "${bosses[@]}"; do [ "$b" = "$bossScene" ] || kept+=("$b"); done
            bosses=("${kept[@]}")
        else
            bossTurn=$((bossTurn + 1))
        fi
        bossScene=""
    fi
    deaths=$((deaths + died))
    retries=$((retries + retried))
    peaks[$scene]+="$peak "
    echo "soak: run $run ok (${start[*]:-main menu} -> $scene), peak memory $peak MB; ${bot#autoplay: }"
done
[ "$run" -gt 0 ] || { echo "soak: no run fitted in the time given" >&2; exit 1; }

# Growing memory: per scene, the last third of its runs against the first third, with room
# for noise.
for scene in "${!peaks[@]}"; do
    awk -v list="${peaks[$scene]}" -v scene="$scene" 'BEGIN {
        n = split(list, p, " ")
        if (n < 3) exit 0
        third = int(n / 3)
        for (i = 1; i <= third; i++) first += p[i]
        for (i = n - third + 1; i <= n; i++) last += p[i]
        first /= third; last /= third
        if (last > first * 1.10 + 8) {
            printf "soak: FAILED: peak memory in %s grew from %.1f MB to %.1f MB\n", scene, first,
                last > "/dev/stderr"
            exit 1
        }
    }' || exit 1
done
if [ "$want_death" -eq 1 ] && { [ "$deaths" -lt 1 ] || [ "$retries" -lt 1 ]; }; then
    echo "soak: FAILED: the runs saw $deaths deaths and $retries retries; at least one of each was wanted" >&2
    exit 1
fi
bossesFought="none"
if [ "${#fought[@]}" -gt 0 ]; then
    bossesFought=$(printf '%s\n' "${!fought[@]}" | sort | paste -sd ';' | sed 's/;/; /g')
fi
echo "soak: $run runs passed ($deaths deaths, $retries retries); bosses fought: $bossesFought"
