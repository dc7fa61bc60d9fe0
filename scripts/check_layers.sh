#!/usr/bin/env bash
# Checks the include layering of src/ and prints every slip; exits 1 when there is one.
#   1. The engine (src/platform/) includes only engine headers: it knows nothing of the game.
#   2. Game code never includes SDL or Box2D: it goes through the engine.
#   3. A game header includes only engine headers, headers of its own folder and the
#      persistent state (state/, whose records every subsystem holds by value), so a
#      subsystem's interface does not drag in another's. Scene building (content/) and the
#      program (app/) stand above every subsystem and are exempt. The bosses derive from the
#      enemy base, so bosses/ headers may include enemies/ headers.
#   4. Only content/ and app/ include content/ or app/ headers.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files 'src/*.h' 'src/*.cpp')
else
  mapfile -t files < <(find src -name '*.h' -o -name '*.cpp' | sort)
fi

slips=0
slip() {
  echo "layering: $1"
  slips=$((slips + 1))
}

for f in "${files[@]}"; do
  top=${f#src/}
  top=${top%%/*}
  while IFS= read -r line; do
    no=${line%%:*}
    inc=${line#*:}
    at="$f:$no: $inc"
    if [[ $inc =~ ^#include\ \"([^\"]+)\" ]]; then
      quoted=${BASH_REMATCH[1]}
      dir=${quoted%%/*}
      if [ "$top" = platform ]; then
        [ "$dir" = platform ] || slip "$at (the engine includes only platform/ headers)"
        continue
      fi
      if [[ $f == *.h && $top == bosses && $dir == enemies ]]; then
        :
      elif [[ $f == *.h && $top != content && $top != app && $dir != platform && $dir != state && $dir != "$top" ]]; then
        slip "$at (a $top/ header includes only platform/, state/ and $top/ headers)"
      fi
      if [[ ($dir == content || $dir == app) && $top != content && $top != app ]]; then
        slip "$at (only content/ and app/ include $dir/ headers)"
      fi
    elif [[ $top != platform && $inc =~ ^#include\ \<(SDL|box2d) ]]; then
      slip "$at (game code reaches SDL and Box2D through platform/)"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$f" | sed 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*/:#include /')
done

if [ "$slips" -ne 0 ]; then
  echo "layering: FAILED, $slips include(s) break the layering"
  exit 1
fi
echo "layering: ok, ${#files[@]} sources"
