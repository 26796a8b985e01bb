#!/usr/bin/env bash
# Installs the help pages (help/*.htm) into the folder "ruzerorav" of the boot drive, where the
# help window reads them: the drive named by Registry/BOOTDIR in quintara.ini (C when missing),
# whose folder is Drives/<letter> (drive_c of the home folder for C when not set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${QUINTARA_HOME:-$HOME/.local/share/quintara}
ini="$home/quintara.ini"

# ini_value GROUP KEY: the value of KEY in [GROUP]; fails when the key is missing.
ini_value() {
    [ -f "$ini" ] || return 1
    awk -v group="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == group); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { exit !found }' "$ini"
}

letter=C
if bootdir=$(ini_value Registry BOOTDIR); then
    letter=$(printf '%s' "$bootdir" | cut -c1 | tr '[:lower:]' '[:upper:]')
fi
if [ -z "$letter" ]; then
    echo "help_pages: BOOTDIR is empty, no boot drive to install the help pages on" >&2
    exit 0
fi
folder=$(ini_value Drives "$letter" || true)
if [ -z "$folder" ]; then
    case $letter in
        C) folder="$home/drive_c" ;;
        Z) folder=/ ;;
        *) echo "help_pages: drive $letter has no folder (Drives/$letter)" >&2; exit 0 ;;
    esac
fi
target="$folder/ruzerorav"
mkdir -p "$target"
cp "$root"/help/*.htm "$target"/
echo "help_pages: $(ls "$root"/help/*.htm | wc -l) pages in $target"
