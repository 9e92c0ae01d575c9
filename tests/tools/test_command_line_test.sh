#!/usr/bin/env bash
# tools/test's options: --help prints its usage and exits 0, an unknown option or an extra
# argument prints it on standard error and exits 2, and neither sets anything up or builds. The
# script runs from a copy in a scratch folder whose tools/setup only records that it ran, so a
# run that went past the options stops at once instead of building.
# Usage: test_command_line_test.sh TOOLS_TEST
set -uo pipefail
script=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tools"
cp "$script" "$scratch/tools/test"
printf '#!/bin/sh\ntouch "%s/setup-ran"\nexit 1\n' "$scratch" >"$scratch/tools/setup"
chmod +x "$scratch/tools/test" "$scratch/tools/setup"

# expect STATUS STREAM [ARGUMENT...]: the exit status, and the usage on STREAM (out or err) alone.
expect() {
    local status=$1 stream=$2 out err actual_status
    shift 2
    out=$("$scratch/tools/test" "$@" 2>"$scratch/err")
    actual_status=$?
    err=$(<"$scratch/err")
    local usage=$out other=$err
    [[ $stream == err ]] && usage=$err other=$out
    if [[ $actual_status != "$status" || $usage != Usage:* || -n $other ||
          -e $scratch/setup-ran ]]; then
        printf 'FAIL: tools/test%s\n  status %s (expected %s)\n  out: %s\n  err: %s\n' \
            "$(printf " '%s'" "$@")" "$actual_status" "$status" "$out" "$err" >&2
        [[ -e $scratch/setup-ran ]] && echo "  it went on to set up" >&2
        rm -f "$scratch/setup-ran"
        failures=$((failures + 1))
    fi
}

expect 0 out --help
expect 0 out -h
expect 2 err --bogus
expect 2 err --quick --help
expect 2 err quick

((failures == 0))
