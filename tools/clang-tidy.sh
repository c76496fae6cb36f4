#!/usr/bin/env bash
# clang-tidy with the checks chosen in .clang-tidy over engine/, file_names/, ui/, app/ and tools/
# (tests/ and generated sources left out), any finding an error; each file's findings printed
# together, and only for a file that has some. Reads build/'s compile commands, built first where
# it is not.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"

analysed_sources() {
    python3 - "$top" <<'EOF_PYTHON'
import json, os, sys
top = sys.argv[1]
with open(os.path.join(top, "build", "compile_commands.json")) as commands:
    for entry in json.load(commands):
        relative = os.path.relpath(entry["file"], top)
        if relative.split(os.sep)[0] in ("engine", "file_names", "ui", "app", "tools"):
            print(entry["file"])
EOF_PYTHON
}

headers="^$(printf '%s' "$top" | sed 's/[].[^$*+?(){}|\\]/\\&/g')/(engine|file_names|ui|app|tools)/"
analysed_sources | xargs -P "$(nproc)" -I{} bash -c \
    'out=$(clang-tidy -p "$1/build" --quiet --header-filter="$2" "$3" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
    _ "$top" "$headers" {}
