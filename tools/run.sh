#!/usr/bin/env bash
# Builds everything, lays out a demo (the eighteen sample paks and an empty Quake ID1 folder)
# and starts the installer from the pak folder, as a user would from the add-on's folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# With nowhere to show a window, say so before building rather than end in Qt's plug-in text.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
        "run it on a virtual one with xvfb-run -a $0, or with QT_QPA_PLATFORM=vnc $0" \
        "and a VNC viewer on port 5900 of this machine." >&2
    exit 1
fi
"$top/tools/build.sh"
demo="$top/build/demo"
mkdir -p "$demo/paks" "$demo/quake/id1"
"$top/build/tools/make-sample-paks" "$demo/paks"
echo "Demo: paks in $demo/paks, install into $demo/quake/id1"
cd "$demo/paks"
exec "$top/build/app/QEVX"
