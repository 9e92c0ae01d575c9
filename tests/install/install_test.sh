#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there; then runs the start-up
# probe from the installed bin directory, so the window must take the installed calc.ico.
# Usage: install_test.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x "$prefix/bin/tavrin-calculator" ]] || fail "no executable in bin/"
[[ -s "$prefix/bin/calc.ico" ]] || fail "no calc.ico beside the executable"
desktop="$prefix/share/applications/tavrin-calculator.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=tavrin-calculator' "$desktop" || fail "desktop entry does not start the program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ]] || fail "no menu icon $icon_name"

cp "$probe" "$prefix/bin/probe"
mkdir -m 700 "$prefix/runtime"
out=$(cd / && XDG_RUNTIME_DIR="$prefix/runtime" QT_QPA_PLATFORM=offscreen "$prefix/bin/probe" 2>/dev/null)
[[ "$out" == *"icon=set"* ]] || fail "the window did not take the installed icon: $out"
echo "install ok"
