#!/usr/bin/env bash
# tavrin-evaluate's command line: texts as arguments or on standard input, its options, and what
# it does with bad input (a message on standard error, no results, a non-zero exit).
# Usage: command_line_test.sh TAVRIN_EVALUATE VERSION
set -uo pipefail
evaluate=$1
version=$2
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# expect STATUS STDOUT_PATTERN STDERR_PATTERN [ARGUMENT...]: one run, standard input empty.
expect() {
    local status=$1 out=$2 err_pattern=$3 actual_out actual_status
    shift 3
    actual_out=$("$evaluate" "$@" </dev/null 2>"$err")
    actual_status=$?
    if [[ $actual_status != "$status" || $actual_out != $out ||
          ! $(<"$err") == $err_pattern ]]; then
        printf 'FAIL: tavrin-evaluate%s\n  status %s (expected %s)\n  out: %s\n  err: %s\n' \
            "$(printf " '%s'" "$@")" "$actual_status" "$status" "$actual_out" "$(<"$err")" >&2
        failures=$((failures + 1))
    fi
}

# Results, one a line, in the order of the texts; an empty text gives what "=" gives for it.
expect 0 $'1267650600228229401496703205376\n0.3333333333333333' '' '2××100' '1÷3'
expect 0 $'Div by Zero\nError\n-4' '' '1÷0' '' '-7÷÷2'
# A text may start with minus signs; after "--" even an option's name is a text.
expect 0 $'5\n-5' '' '--5' '---5'
expect 0 $'Error\nError' '' -- '--help' '--version'
expect 0 '' '' --

# Its options, and an unknown one.
expect 0 "tavrin-evaluate $version" '' --version '1÷3'
expect 0 'Usage: tavrin-evaluate \[TEXT\]...'* '' --help
expect 2 '' "tavrin-evaluate: unknown option '--bogus'"* '1÷3' --bogus

# Invalid UTF-8 (a stray continuation byte, a truncated sequence, an overlong form, a surrogate):
# one line on standard error and no result for any text, not even the valid ones before it.
for bad in $'\x80' $'1\xc3' $'\xc0\xb1' $'\xed\xa0\x80'; do
    expect 1 '' 'tavrin-evaluate: display text 2 is not valid UTF-8' '1÷3' "$bad"
done

# Standard input, as before: one text a line, CR line ends taken off.
out=$(printf '2××10\r\n\n1÷4\n' | "$evaluate")
if [[ $out != $'1024\nError\n0.25' ]]; then
    echo "FAIL: standard input gave: $out" >&2
    failures=$((failures + 1))
fi

((failures == 0)) && echo "tavrin-evaluate command line ok"
((failures == 0))
