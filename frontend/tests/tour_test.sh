#!/usr/bin/env bash
# The app's tour test: in a window (a virtual one when there is no screen) the app tours its
# screens with the mouse from level 4, one level before the first chest: the settings, a level
# claimed with a video, the debug panel, the shop, the chest level and its chest, the debug
# panel's level range and data reset. Its five pictures must be real and all different, and the
# analytics and preferences it wrote to a fresh data folder must tell the same story.
# Usage: tour_test.sh KITCHEN_RUNNER SCREENSHOT_CHECK TOUR_CHECK OUT_DIR
set -u
app="$1"
shots="$2"
check="$3"
out="$4"
level=4

fail() {
    echo "tour test: FAIL: $*"
    exit 1
}

# The tour moves the real pointer: on a screen of its own, so no other window (another test's, or
# a developer's) can cover its window, take the focus from it or feel its clicks.
if [ -z "${KR_TOUR_TEST_INNER:-}" ]; then
    if command -v Xvfb >/dev/null 2>&1; then
        KR_TOUR_TEST_INNER=1 exec "$(dirname "$0")/../../scripts/with-xvfb" "$0" "$@"
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "tour test: no display and no Xvfb; skipped"
        exit 77
    fi
fi

rm -rf "$out"
mkdir -p "$out/data" "$out/config"
# Keys of the right shape start the simulated videos; they are short so the tour keeps moving.
key="$(printf 'k%.0s' $(seq 1 86))"
cat >"$out/config/settings.json" <<JSON
{"ads": {"sdkKey": "$key", "adUnitId": "0123456789abcdef",
         "simulated": {"videoSeconds": 2, "loadDelaySeconds": 0.5}}}
JSON
"$app" --tour --level "$level" --size 450x800 --unpaced --max-seconds 240 --settings "$out/config/settings.json" \
    --data "$out/data" --out "$out"
code=$?
[ "$code" -eq 0 ] || fail "kitchen-runner exited $code"
"$shots" "$out/menu.png" "$out/claim.png" "$out/debug.png" "$out/shop.png" "$out/chest.png" ||
    fail "the screenshots do not hold"
"$check" "$out/data/analytics.jsonl" "$out/data/preferences.sqlite" "$level" || fail "the tour's records do not hold"
echo "tour test: OK"
