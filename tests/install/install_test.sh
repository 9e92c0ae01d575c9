#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there (the AppStream entry is
# validated offline); then runs the start-up probe from the installed bin directory, so the window
# must take the installed calc.ico.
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

# The software-centre entry: the desktop entry's id, the release of the configured version.
desktop_id=$(basename "$desktop")
metainfo="$prefix/share/metainfo/${desktop_id%.desktop}.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no metainfo file for $desktop_id"
# The id is the desktop entry's name, which is not a reverse domain name: only an info here.
report=$(appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" 2>&1) ||
    fail "metainfo does not validate: $report"
grep -q "<id>${desktop_id%.desktop}</id>" "$metainfo" || fail "metainfo id is not the desktop entry's"
grep -q "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" ||
    fail "metainfo does not launch $desktop_id"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

cp "$probe" "$prefix/bin/probe"
mkdir -m 700 "$prefix/runtime"
out=$(cd / && XDG_RUNTIME_DIR="$prefix/runtime" QT_QPA_PLATFORM=offscreen "$prefix/bin/probe" 2>/dev/null)
[[ "$out" == *"icon=set"* ]] || fail "the window did not take the installed icon: $out"
echo "install ok"
