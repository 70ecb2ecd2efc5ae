#!/usr/bin/env bash
# Sets up what the build needs (apt-get), builds the game and starts it. The
# game needs a display: an X11 session, or XWayland under Wayland.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vostrelle-backgammon
# The window's place and the splash's need X; under Wayland XWayland gives it.
if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"; fi
exec build/default/bin/vostrelle-backgammon "$@"
