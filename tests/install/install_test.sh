#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there (the AppStream entry is
# validated offline, pedantically); then runs the start-up probe in place of the installed
# program, started through the link in bin/, so the window must take the installed calc.ico.
# Usage: install_test.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.tavrin.Calculator
program_dir="$prefix/libexec/tavrin-calculator"
[[ -x "$program_dir/tavrin-calculator" && -s "$program_dir/calc.ico" ]] ||
    fail "no program with calc.ico in libexec/tavrin-calculator/"
link="$prefix/bin/tavrin-calculator"
[[ -L "$link" && "$(readlink "$link")" == ../libexec/tavrin-calculator/tavrin-calculator ]] ||
    fail "bin/tavrin-calculator is not a relative link to the program"
[[ -x "$prefix/bin/tavrin-evaluate" && ! -L "$prefix/bin/tavrin-evaluate" ]] ||
    fail "no tavrin-evaluate in bin/"
for entry in "$prefix"/bin/*; do
    [[ -x "$entry" ]] || fail "bin/ holds something other than programs: $entry"
done
[[ "$("$prefix/bin/tavrin-evaluate" '2××10')" == 1024 ]] || fail "installed tavrin-evaluate"
for page in tavrin-calculator tavrin-evaluate; do
    [[ -s "$prefix/share/man/man1/$page.1" ]] || fail "no manual page $page(1)"
done

desktop="$prefix/share/applications/$id.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry $id.desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=tavrin-calculator' "$desktop" || fail "desktop entry does not start the program"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
# On X11 the window is matched to the entry by its class, which Qt takes from the program's name.
grep -qx 'StartupWMClass=tavrin-calculator' "$desktop" || fail "desktop entry has no window class"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"
for size in 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$png" ]] || fail "no ${size} px icon"
    # The PNG header's width and height (big-endian, bytes 16 to 23).
    header=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
    [[ "$header" == "$(printf '%08x%08x' "$size" "$size")" ]] ||
        fail "the ${size} px icon is not ${size} by ${size}"
done

# The software-centre entry: the same id, the release of the configured version first.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no metainfo file $id.metainfo.xml"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "metainfo does not validate: $report"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
first_release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo")
[[ "$first_release" == "<release version=\"$version\"" ]] ||
    fail "metainfo's newest release is not $version: $first_release"

# The probe in the program's place, started through the link from another directory.
cp "$probe" "$program_dir/tavrin-calculator"
mkdir -m 700 "$prefix/runtime"
out=$(cd / && XDG_RUNTIME_DIR="$prefix/runtime" QT_QPA_PLATFORM=offscreen \
      "$prefix/bin/tavrin-calculator" 2>/dev/null)
[[ "$out" == *"icon=set"* ]] || fail "the window did not take the installed icon: $out"
echo "install ok"
