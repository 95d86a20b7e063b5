#!/usr/bin/env bash
# Writes the README's screenshots (docs/screenshots/<name>-<W>x<H>.png) from the scripts beside
# them: each script plays the game headless on a fresh store at each phone size (a 390 x 844
# point phone at 3 pixels a point, and the 1080 x 1920 reference), and its last frame is the
# picture. Deterministic: the same build and seed give the same pictures. The browser's own
# pictures come from the browser tests (make test-web with HEX_SHOTS=docs/screenshots).
#   tools/screenshots.sh [build-dir]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
shots="$here/docs/screenshots"
sizes=(1170x2532 1080x1920)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$shots"/*.script; do
  name=$(basename "$script" .script)
  for size in "${sizes[@]}"; do
    out="$shots/$name-$size.png"
    "$build/app/hexsnake" --headless --mute --seed 7 --size "$size" --data-dir "$work/$name-$size" \
      --content "$here/content" --script "$script" --screenshot "$out" 2> "$work/$name-$size.log" \
      || { echo "screenshots: $name at $size failed:" >&2; tail -5 "$work/$name-$size.log" >&2; exit 1; }
    echo "screenshots: $out"
  done
done
