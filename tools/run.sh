#!/usr/bin/env bash
# Builds everything, lays out a demo Quake with an empty ID1 folder, and starts the installer in
# the folder of the paks the build carries (its stand-ins, or those QEVX_PAK_DIR names), as a
# user would start it in the add-on's folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# With nowhere to show a window, say so before building rather than end in Qt's plug-in text.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
        "run it on a virtual one with xvfb-run -a $0, or with QT_QPA_PLATFORM=vnc $0" \
        "and a VNC viewer on port 5900 of this machine." >&2
    exit 1
fi
"$top/tools/install-deps.sh"
"$top/tools/build.sh"
# shellcheck source=/dev/null # written by configuring build/
source "$top/build/qevx-names.sh"
id1=$top/build/demo/quake/id1
mkdir -p "$id1"
echo "Demo: paks in $qevx_pak_folder, install into $id1"
cd "$qevx_pak_folder"
exec "$top/build/app/$qevx_program"
