#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves that prefix to another folder (so that no path
# fixed at build time can serve) and runs the installed programs from there with nothing pointing at
# the source tree: the set-up of a home folder, the sample kennel, the help texts, a missing data
# folder, and the desktop entry and metainfo file through their validators when those are installed.
#   install-test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quenvora-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$tmp/staged" >/dev/null
mv "$tmp/staged" "$tmp/prefix"
prefix=$tmp/prefix
cli=$prefix/bin/quenvora-cli
unset QV_DATA_DIR QUENVORA_HOME QUENVORA_CONFIG XDG_DATA_HOME XDG_CONFIG_HOME
export HOME=$tmp/user
mkdir -p "$HOME"

# The layout.
app_id=org.quenvora.Quenvora
for f in bin/quenvora bin/quenvora-cli \
         share/quenvora/language/sprache.tsv share/quenvora/seed/rasse.tsv share/quenvora/help/index.html \
         share/quenvora/icons/quenvora.svg share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/quenvora.svg \
         share/man/man1/quenvora-cli.1.gz; do
    [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/quenvora.png
    [[ -s "$png" ]] || fail "the ${size}px icon is not installed"
    # The PNG header holds width and height as 4-byte numbers at offset 16.
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$w $h" == "$size $size" ]] || fail "the ${size}px icon is ${w}x${h}"
done
if find "$prefix" -type f | grep -q -e '/tests/' -e '_test$' -e 'qv_render_icon'; then
    fail "test or build-only programs are installed: $(find "$prefix" -type f | grep -e '/tests/' -e '_test$' -e 'qv_render_icon')"
fi

# A new home folder and a sample kennel from the installed programs.
"$cli" init --home "$tmp/home" --config "$tmp/config" >"$tmp/out" 2>&1 || fail "init: $(cat "$tmp/out")"
[[ -s "$tmp/home/Daten/quenvora.sqlite" ]] || fail "init made no register"
[[ -f "$tmp/home/Help/index.html" ]] || fail "init copied no help pages"
[[ -f "$tmp/config/Quenvora.ini" ]] || fail "init wrote no settings"
"$cli" sample --home "$tmp/kennel" --config "$tmp/kennel-config" >"$tmp/out" 2>&1 || fail "sample: $(cat "$tmp/out")"
animals=$(sed -n 's/^sample register: \([1-9][0-9]*\) animals.*/\1/p' "$tmp/out")
[[ -n "$animals" ]] || fail "sample: $(cat "$tmp/out")"
# The youngest animal of the kennel has ancestors on both sides.
"$cli" inbreeding --home "$tmp/kennel" --config "$tmp/kennel-config" --animal "$animals" --generations 5 >"$tmp/out" 2>&1 ||
    fail "inbreeding: $(cat "$tmp/out")"
grep -q '"coefficient"' "$tmp/out" || fail "inbreeding: $(cat "$tmp/out")"

# The desktop program, started as the menu starts it (the entry's command found on the PATH), sets up
# its home folder with a register and keeps running.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[[ "$exec_line" == quenvora ]] || fail "the desktop entry starts '$exec_line'"
PATH=$prefix/bin:$PATH QT_QPA_PLATFORM=offscreen "$exec_line" >"$tmp/desktop.log" 2>&1 &
desktop=$!
for _ in $(seq 600); do
    [[ -s "$HOME/.local/share/Quenvora/Daten/quenvora.sqlite" ]] || ! kill -0 "$desktop" 2>/dev/null && break
    sleep 0.1
done
if ! kill -0 "$desktop" 2>/dev/null; then
    wait "$desktop" || true
    fail "the desktop program ended at its start: $(cat "$tmp/desktop.log")"
fi
kill "$desktop"
wait "$desktop" 2>/dev/null || true
[[ -s "$HOME/.local/share/Quenvora/Daten/quenvora.sqlite" ]] || fail "the desktop program made no register"

# Every command's help names each of its options, and the manual page does too.
"$cli" --help >"$tmp/help" || fail "--help failed"
zcat "$prefix/share/man/man1/quenvora-cli.1.gz" | sed 's/\\-/-/g' >"$tmp/man"
for command in init sample inbreeding mates population check import backup restore; do
    grep -q "^  $command " "$tmp/help" || fail "--help does not list $command"
    grep -q "^\.B.* $command" "$tmp/man" || fail "the manual page does not describe $command"
    "$cli" "$command" --help >"$tmp/command-help" || fail "$command --help failed"
    mapfile -t options < <(grep -o -e '--[a-z]*' "$tmp/command-help" | sort -u)
    ((${#options[@]} >= 2)) || fail "$command --help names no options"
    for option in "${options[@]}"; do
        grep -q -e "^  $option" "$tmp/command-help" || fail "$command --help does not explain $option"
        grep -q -e "$option" "$tmp/man" || fail "the manual page does not explain $option"
    done
done
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/quenvora-cli.1.gz" 2>&1 >/dev/null || true)
    [[ -z "$warnings" ]] || fail "the manual page: $warnings"
fi

# Without its data folder the program says which folder it misses and creates nothing.
rm -r "$prefix/share/quenvora"
if "$cli" init --home "$tmp/none" >"$tmp/out" 2>&1; then fail "init ran without the data folder"; fi
grep -qF "$prefix/share/quenvora" "$tmp/out" || fail "the missing data folder is not named: $(cat "$tmp/out")"
[[ ! -e "$tmp/none" ]] || fail "init left a home folder behind without the data folder"

# The desktop entry and the metainfo file, when the validators are installed.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry"
else
    echo "desktop-file-validate is not installed (desktop-file-utils): desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$tmp/out" 2>&1 ||
        fail "metainfo: $(cat "$tmp/out")"
else
    echo "appstreamcli is not installed (appstream): metainfo not validated"
fi
echo "installed layout works from $prefix"
