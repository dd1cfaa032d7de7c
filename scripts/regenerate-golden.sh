#!/usr/bin/env bash
# Rewrites the golden files of the report tests (tests/<folder>/golden/*.txt, tests labelled "golden")
# from the current code, then runs those tests once more without regenerating, so a file that comes
# out different on a second run shows up at once. Review the result with `git diff -- tests/*/golden`.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$here/build}
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
QV_REGENERATE_GOLDEN=1 ctest --output-on-failure -L golden
ctest --output-on-failure -L golden
git -C "$here" status --short -- 'tests/*/golden'
