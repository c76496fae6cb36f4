# Sourced by the scripts that run the Windows build's programs under Wine, after tools/lib/desktop.sh:
# the Windows build's names and Wine's settings (from the names file that $qevx_names names, the
# Windows build's by default), and Wine prefixes of their own.

# shellcheck source=/dev/null # written by configuring the build
source "${qevx_names:-$top/build/windows/qevx-names.sh}"

# Wine's settings for the prefix in $1, the same as the build's own programs run with.
use_wine_prefix() {
    export WINEPREFIX=$1 "${qevx_wine_settings[@]}"
}

# Wine's programs in the prefix end with the script, before its display.
end_wine() { wineserver -k 2>/dev/null || true; }
at_exit=end_wine

# A new, empty folder $work with a Wine prefix of its own in $work/wine, made on a new desktop.
start_fresh_prefix() {
    rm -rf "$work"
    mkdir -p "$work"
    use_wine_prefix "$work/wine"
    start_desktop
    wineboot --init >/dev/null 2>&1
}
