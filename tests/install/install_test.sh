#!/usr/bin/env bash
# The installed tree: its layout, its desktop entry and the file type that maps
# a saved game to the program. Everything goes to a temporary folder.
# install_test.sh <cmake> <build dir>
set -euo pipefail
cmake_cmd=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
passes=0
check() {  # check <what> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; passes=$((passes + 1)); else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

"$cmake_cmd" --install "$build" --prefix "$prefix" >"$work/install.log"
home="$prefix/lib/vostrelle-backgammon"
check "the program, with the weights beside it" test -x "$home/bin/vostrelle-backgammon" -a -f "$home/bin/GURU.BIN"
check "the sounds in ../Sounds from the program" test -f "$home/Sounds/stone.wav" -a -f "$home/Sounds/DIE01.wav"
check "the help in ../Help from the program, with its pictures" \
  test -f "$home/Help/index.html" -a -f "$home/Help/board.html" -a -f "$home/Help/board-start.png"
check "<prefix>/bin/vostrelle-backgammon leads to the program" \
  test "$(readlink -f "$prefix/bin/vostrelle-backgammon")" = "$(readlink -f "$home/bin/vostrelle-backgammon")"
desktop="$prefix/share/applications/vostrelle-backgammon.desktop"
check "desktop-file-validate accepts the entry" desktop-file-validate "$desktop"
check "the entry starts the installed program with the file" grep -qx "Exec=$prefix/bin/vostrelle-backgammon %f" "$desktop"
check "the icon is installed under the entry's name" test -f "$prefix/share/icons/hicolor/64x64/apps/vostrelle-backgammon.png"

# The desktop's view of files, in a data home of its own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS=/usr/share
export XDG_CURRENT_DESKTOP=GNOME  # xdg-mime asks the shared-mime-info database (through gio)
mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cp "$prefix/share/mime/packages/vostrelle-backgammon.xml" "$XDG_DATA_HOME/mime/packages/"
cp "$desktop" "$XDG_DATA_HOME/applications/"
update-mime-database "$XDG_DATA_HOME/mime"
type=application/x-vostrellebackgammon.document
printf 'some game' >"$work/game.vbackgammon"
printf 'some game' >"$work/GAME.VBACKGAMMON"
# A saved game under another name is known by its class record.
printf '\xff\xff\x01\x00\x0e\x00CBackGammonDoc' >"$work/renamed.bin"
for f in game.vbackgammon GAME.VBACKGAMMON renamed.bin; do
  check "$f is a $type" test "$(xdg-mime query filetype "$work/$f")" = "$type"
done
check "the file type's description" grep -q "<comment>Vostrelle Backgammon Save</comment>" \
  "$XDG_DATA_HOME/mime/packages/vostrelle-backgammon.xml"
xdg-mime default vostrelle-backgammon.desktop "$type"
check "the file type opens with the program" test "$(xdg-mime query default "$type")" = vostrelle-backgammon.desktop
check "the entry says it takes the type" grep -q "^MimeType=$type;" "$desktop"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
