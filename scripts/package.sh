#!/usr/bin/env bash
# Builds the program and its Debian package, build/quenvora_<version>_<architecture>.deb, which
# `apt install ./build/quenvora_*.deb` installs with the packages it needs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$here/build}
"$here/scripts/setup.sh"

# dpkg-shlibdeps (dpkg-dev) works out the package's library dependencies.
status=$(dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null || true)
if [[ "$status" != "install ok installed" ]]; then
    echo "Installing: dpkg-dev"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev
fi

cd "$build"
rm -f quenvora_*.deb
cpack -G DEB
ls "$build"/quenvora_*.deb
