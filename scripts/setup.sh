#!/usr/bin/env bash
# Installs what the build needs (only what is missing) and configures and builds the project.
# Used by the README's two commands; safe to run again and fast when nothing is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$here/build}

# desktop-file-utils and appstream check the desktop entry and metainfo file in the install test.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
          libsqlite3-dev libgtest-dev libcurl4-openssl-dev fonts-dejavu-core xvfb xauth openbox ccache poppler-utils
          python3-pyftpdlib qtkeychain-qt6-dev
          desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

type=${QV_BUILD_TYPE:-RelWithDebInfo}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type"
fi
cmake --build "$build" -j"$(nproc)"
