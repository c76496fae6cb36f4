#!/usr/bin/env bash
# Redraws the README's pictures in docs/screenshots/: one install on a demo Steam tree, each
# window on Qt's offscreen platform in the program's own fonts. The demo lies at a fixed place so
# that the paths in the pictures are the same on every machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
demo=/tmp/qevx-demo
id1="$demo/.local/share/Steam/steamapps/common/Quake/id1"
rm -rf "$demo"
mkdir -p "$demo/Downloads/qevx11" "$id1"
# Quake's own two paks, as stand-ins: only their names show.
touch "$id1/pak0.pak" "$id1/pak1.pak"
"$top/build/tools/make-sample-paks" "$demo/Downloads/qevx11"
mkdir -p "$top/docs/screenshots"
cd "$demo/Downloads/qevx11"
QT_QPA_PLATFORM=offscreen "$top/build/tools/make-screenshots" "$top/docs/screenshots" "$id1"
rm -rf "$demo"
echo "Pictures in $top/docs/screenshots"
