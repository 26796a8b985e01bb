#!/usr/bin/env bash
# Prepares a Debian 12 machine for building, testing and running Quintara. Idempotent: it
# installs only what is missing and copies the sample data only once.
#   - the Debian packages listed in scripts/packages.txt
#   - the pt_BR.UTF-8 locale (number text must not depend on it; the tests prove that)
#   - the sample data sets in C:\amostra of the emulated drive C
#   - the help pages in the boot drive's folder ruzerorav
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

install_packages() {
    mapfile -t wanted < <(grep -v '^\s*\(#\|$\)' "$here/packages.txt")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "setup: installing ${missing[*]}"
        $SUDO apt-get update -q
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

install_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
        $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
        $SUDO locale-gen >/dev/null
    fi
}

install_packages
install_locale
bash "$here/sample_data.sh"
bash "$here/help_pages.sh"
