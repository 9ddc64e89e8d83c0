#!/bin/sh
# Runs the app in a real SDL window on a virtual X server for a few frames and
# checks that it drew into the window: exit 0, no fallback to headless, and a
# screenshot of the window.
set -eu
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --frames 30 --size 800x600 \
  --writable "$work/user" --screenshot "$work/window.png" > "$work/log.txt" 2>&1 || {
  cat "$work/log.txt"; echo "window-run: the app failed"; exit 1; }
if grep -q "running headless" "$work/log.txt"; then
  cat "$work/log.txt"; echo "window-run: no window was opened"; exit 1
fi
size=$(wc -c < "$work/window.png")
[ "$size" -gt 10000 ] || { echo "window-run: screenshot of $size bytes"; exit 1; }
echo "window-run: window drawn, screenshot of $size bytes"
