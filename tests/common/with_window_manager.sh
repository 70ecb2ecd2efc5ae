#!/bin/sh
# Runs a command on the X display ($DISPLAY) under a light window manager, as
# on a desktop: windows get frames, titles and the manager's placement and
# focus. The manager keeps its files in a temporary folder and ends with the
# command; the command's exit code is the result.
set -eu
if ! command -v openbox >/dev/null 2>&1; then
  echo "with_window_manager: openbox is not installed" >&2
  exit 1
fi
dir=$(mktemp -d)
env HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" XDG_DATA_HOME="$dir/data" \
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$dir"' EXIT INT TERM
# Ready once it has claimed the screen (its check window on the root).
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  if [ "$i" -gt 600 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "with_window_manager: openbox did not start" >&2
    cat "$dir/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done
status=0
"$@" || status=$?
exit "$status"
