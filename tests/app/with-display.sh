#!/usr/bin/env bash
# Runs a window test on a real display: a virtual X server with a window manager, so that windows are
# activated as on a desktop. Without Xvfb the test runs on the offscreen platform.
set -u
if command -v xvfb-run >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" bash -c 'openbox >/dev/null 2>&1 & wm=$!; sleep 0.5; QT_QPA_PLATFORM=xcb "$@"; rc=$?; kill $wm 2>/dev/null; exit $rc' run "$@"
fi
exec "$@"
