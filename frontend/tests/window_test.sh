#!/usr/bin/env bash
# The app's window test: without a display it must refuse with a clear message (or play headless
# when asked); in a window (a virtual one when there is no screen) the autoplay bot plays level 1
# to the level-passed screen while the app shoots the menu, the run, the end area and that screen,
# and the pictures must be real and all different.
# Usage: window_test.sh KITCHEN_RUNNER SCREENSHOT_CHECK OUT_DIR
set -u
app="$1"
check="$2"
out="$3"

fail() {
    echo "window test: FAIL: $*"
    exit 1
}

if [ -z "${KR_WINDOW_TEST_INNER:-}" ]; then
    # No display: a message and exit code 3, never a crash; with --headless-fallback a headless run.
    log="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --max-seconds 1 2>&1)"
    code=$?
    [ "$code" -eq 3 ] || fail "without a display the app exited $code, not 3: $log"
    grep -q "no display" <<<"$log" || fail "without a display the app did not say so: $log"
    log="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --headless-fallback --autoplay --level 1 \
        --max-seconds 3 2>&1)"
    code=$?
    [ "$code" -eq 0 ] || fail "the headless fallback exited $code: $log"
    grep -q "playing headless" <<<"$log" || fail "the headless fallback did not say it plays headless: $log"

    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        if ! command -v Xvfb >/dev/null 2>&1; then
            echo "window test: no display and no Xvfb; skipped"
            exit 77
        fi
        KR_WINDOW_TEST_INNER=1 exec "$(dirname "$0")/../../scripts/with-xvfb" "$0" "$@"
    fi
fi

rm -rf "$out"
mkdir -p "$out"
"$app" --autoplay --level 1 --size 540x960 --unpaced --until-passed --max-seconds 300 \
    --screenshot-at menu,run,end,passed --out "$out"
code=$?
[ "$code" -eq 0 ] || fail "kitchen-runner exited $code"
"$check" "$out/menu.png" "$out/run.png" "$out/end.png" "$out/passed.png" || fail "the screenshots do not hold"
echo "window test: OK"
