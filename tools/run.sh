#!/usr/bin/env bash
# Builds everything, lays out a demo (the eighteen sample paks and an empty Quake ID1 folder)
# and starts the installer from the pak folder, as a user would from the add-on's folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
demo="$top/build/demo"
mkdir -p "$demo/paks" "$demo/quake/id1"
"$top/build/tools/make-sample-paks" "$demo/paks"
echo "Demo: paks in $demo/paks, install into $demo/quake/id1"
cd "$demo/paks"
exec "$top/build/app/QEVX"
