#!/usr/bin/env bash
# Builds the program and starts it; the first start creates the home folder with an empty register.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
exec "${QV_BUILD_DIR:-$here/build}/src/app/quenvora" "$@"
