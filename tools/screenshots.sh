#!/usr/bin/env bash
# Writes the README's screenshots (docs/screenshots/*.png) from the scripts beside them: each
# script plays the game headless at phone size on a fresh store, and its last frame is the
# picture. Deterministic: the same build and seed give the same pictures.
#   tools/screenshots.sh [build-dir]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
shots="$here/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$shots"/*.script; do
  name=$(basename "$script" .script)
  "$build/app/hexsnake" --headless --mute --seed 7 --size 540x960 --data-dir "$work/$name" \
    --content "$here/content" --script "$script" --screenshot "$shots/$name.png" 2> "$work/$name.log" \
    || { echo "screenshots: $name failed:" >&2; tail -5 "$work/$name.log" >&2; exit 1; }
  echo "screenshots: $shots/$name.png"
done
