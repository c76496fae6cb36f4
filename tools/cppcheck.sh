#!/usr/bin/env bash
# cppcheck's warning, performance and portability checks over engine/, file_names/, ui/, app/ and
# tools/, any finding an error. Reads build/'s compile commands, built first where it is not.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
cd "$top"
# cppcheck 2.17 notes each file whose branches it analyses to its normal depth only: a note about
# the run, not a finding.
cppcheck --project=build/compile_commands.json --library=qt --library=googletest \
    --enable=warning,performance,portability --error-exitcode=1 --inline-suppr --quiet -j "$(nproc)" \
    --suppress=normalCheckLevelMaxBranches \
    --file-filter='engine/*' --file-filter='file_names/*' --file-filter='ui/*' --file-filter='app/*' --file-filter='tools/*'
