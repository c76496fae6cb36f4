# shellcheck shell=bash
# Sourced by the scripts that make what takes long once per machine, outside the checkout (Qt for
# Windows, the bare Debian systems): the folder they keep it in, QEVX_CACHE_DIR or by default
# ~/.cache/qevx.
qevx_cache=${QEVX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qevx}
