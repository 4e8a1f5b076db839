#!/usr/bin/env bash
# The desktop app's frame benchmark: the autoplay bot plays the heaviest level (the one with the
# most objects) in a 540 x 960 window, unpaced, and the app reports the median and 99th-percentile
# frame time and the draw calls per frame. Without a display it runs under Xvfb (llvmpipe).
# Usage: bench/FrontendBench.sh [KITCHEN_RUNNER] (default build/release/kitchen-runner)
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/release/kitchen-runner}"
[ -x "$app" ] || { echo "bench: $app is not built (scripts/build release)" >&2; exit 2; }

heaviest=1
most=-1
for file in content/data/levels/FoodLevels/Level*.json; do
    count="$(grep -o '"template"' "$file" | wc -l)"
    number="$(basename "$file" .json)"
    number="$((10#${number#Level}))"
    if [ "$count" -gt "$most" ]; then most="$count"; heaviest="$number"; fi
done
echo "bench: level $heaviest has the most objects ($most)"

run=("$app" --autoplay --level "$heaviest" --size 540x960 --unpaced --until-passed --max-seconds 300 --stats)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    scripts/with-xvfb "${run[@]}" 2>/dev/null | grep -E '^kitchen-runner: (frames|windowed)'
else
    "${run[@]}" 2>/dev/null | grep -E '^kitchen-runner: (frames|windowed)'
fi
