#pragma once

namespace tavrin {

// The value 0..9 of a Unicode decimal digit (general category Nd, Unicode 15), or -1 for any other
// code point. Every Nd character belongs to a run of ten consecutive code points from a digit zero
// to a digit nine, so the table is just the sorted list of the 68 digit zeros.
int unicode_digit_value(char32_t c);

} // namespace tavrin
