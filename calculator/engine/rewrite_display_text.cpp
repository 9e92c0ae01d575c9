#include "calculator/engine/rewrite_display_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <gmpxx.h>

#include "calculator/expression/spelling.h"
#include "calculator/values/values.h"
#include "text/ascii_digit.h"

namespace tavrin {

namespace {

constexpr std::string_view times_sign = "×";
constexpr std::string_view division_sign = "÷";
constexpr std::string_view pi_sign = "π";
constexpr std::string_view root_sign = "√";
constexpr std::string_view square_key = "x²";

// Byte by byte: the pieces looked for are a few bytes long, too short for a call of memcmp to pay.
bool has_at(std::string_view text, std::size_t at, std::string_view piece) {
    if (text.size() - at < piece.size())
        return false;
    for (std::size_t k = 0; k < piece.size(); ++k)
        if (text[at + k] != piece[k])
            return false;
    return true;
}

// Whether the "π" at `at` has an ASCII digit directly before or after it, whose digits its own
// would run together with.
bool pi_touches_digit(std::string_view text, std::size_t at) {
    const std::size_t after = at + pi_sign.size();
    if (after < text.size() && is_digit(text[after]))
        return true;
    return at > 0 && is_digit(text[at - 1]);
}

// What a "^" that the display text itself holds becomes: "^" followed by anything but a literal
// is malformed, so only the runs of squares below can ever make a power of it.
constexpr std::string_view doubled_tight_power = "^^";
static_assert(doubled_tight_power.substr(0, 1) == spelling::tight_power &&
              doubled_tight_power.substr(1) == spelling::tight_power);

// Whether a digit, "π" (whose digits it becomes) or a point and one of these begins at `at`:
// after a run of squares, their digits would run together with its exponent.
bool number_begins_at(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '.')
        ++at;
    return at < text.size() && (is_digit(text[at]) || has_at(text, at, pi_sign));
}

// The decimal digits of 2 ** squares, or nothing when they are more than an integer literal may
// have (the run is then left in the text, which makes it malformed, as such a literal does).
std::string square_run_exponent(std::size_t squares) {
    if (squares < 64)
        return std::to_string(std::uint64_t{1} << squares);
    if (squares > 4 * DIGIT_LIMIT) // 2 ** squares has more digits than that
        return {};
    mpz_class exponent;
    mpz_ui_pow_ui(exponent.get_mpz_t(), 2, squares);
    std::string digits = exponent.get_str();
    return digits.size() <= DIGIT_LIMIT ? digits : std::string();
}

// A run of "x²" that starts at `at`: n squares in a row are one power, 2 ** n, of the
// operand before them, which is written "**" and that exponent, as "x²" alone is "**2". A power
// of the result ("××", or "x²" after the exponent's point) must apply to the squared operand, not
// to the exponent: such a run is written "^" and the exponent, the power that binds to the primary
// before it. A run directly followed by a number (a digit, π, or a point and either) stays in the
// text and leaves it malformed, instead of that number joining its exponent. Returns the position
// after the run; `replacement` is empty when the run stays.
std::size_t square_run(std::string_view text, std::size_t at, std::string& replacement) {
    std::size_t squares = 0;
    for (; has_at(text, at, square_key); at += square_key.size())
        ++squares;
    replacement.clear();
    if (number_begins_at(text, at))
        return at;
    const std::string exponent = square_run_exponent(squares);
    if (exponent.empty())
        return at;
    const std::size_t next = at < text.size() && text[at] == '.' ? at + 1 : at;
    const bool raised_further =
        (has_at(text, next, times_sign) && has_at(text, next + times_sign.size(), times_sign)) ||
        has_at(text, next, square_key);
    replacement += raised_further ? spelling::tight_power : spelling::power;
    replacement += exponent;
    return at;
}

// How a keypad symbol is replaced.
enum class Replacement {
    fixed,      // always by the same text
    pi,         // by the digits of pi, unless a digit touches it (`pi_touches_digit`)
    square_run, // a run of them at once (`square_run`)
};

struct KeypadSymbol {
    std::string_view symbol;
    Replacement replacement;
    std::string_view fixed_text; // the text of a `fixed` replacement
};

// Every symbol that the first scan replaces. No symbol begins another, so their order does not
// matter; the prefilter below is made from this table too.
constexpr std::array KEYPAD_SYMBOLS{
    KeypadSymbol{times_sign, Replacement::fixed, spelling::multiply},
    KeypadSymbol{division_sign, Replacement::fixed, spelling::divide},
    KeypadSymbol{pi_sign, Replacement::pi, {}},
    KeypadSymbol{spelling::tight_power, Replacement::fixed, doubled_tight_power},
    KeypadSymbol{square_key, Replacement::square_run, {}},
};

constexpr bool no_symbol_begins_another() {
    for (const KeypadSymbol& a : KEYPAD_SYMBOLS)
        for (const KeypadSymbol& b : KEYPAD_SYMBOLS)
            if (&a != &b && b.symbol.substr(0, a.symbol.size()) == a.symbol)
                return false;
    return true;
}
static_assert(no_symbol_begins_another());

// A fixed replacement holds no digit, point, "x" or first byte of "√": it can neither join a
// number, nor start a run of squares or a root, nor end a root's match differently from the symbol
// it replaces.
constexpr bool fixed_texts_join_nothing() {
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        if (entry.replacement == Replacement::fixed &&
            (entry.fixed_text.find_first_of("0123456789.x") != std::string_view::npos ||
             entry.fixed_text.find(root_sign.front()) != std::string_view::npos))
            return false;
    return true;
}
static_assert(fixed_texts_join_nothing());

// The quick prefilter of the first scan: whether a byte is the first byte of a keypad symbol.
constexpr std::array<bool, 256> SYMBOL_FIRST_BYTES = [] {
    std::array<bool, 256> first{};
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        first[static_cast<unsigned char>(entry.symbol.front())] = true;
    return first;
}();

bool may_begin_symbol(char c) {
    return SYMBOL_FIRST_BYTES[static_cast<unsigned char>(c)];
}

// Where the first byte from `at` on that may begin a keypad symbol is, or the end of the text: a
// tight scan over the bytes that pass through.
std::size_t next_possible_symbol(std::string_view text, std::size_t at) {
    while (at < text.size() && !may_begin_symbol(text[at]))
        ++at;
    return at;
}

// The keypad symbol at `at`, or nullptr.
const KeypadSymbol* symbol_at(std::string_view text, std::size_t at) {
    for (const KeypadSymbol& entry : KEYPAD_SYMBOLS)
        if (has_at(text, at, entry.symbol))
            return &entry;
    return nullptr;
}

// The rewritten text as it is written, into the bytes allocated for it beforehand: its length is
// set a block ahead at a time (never beyond what is allocated while that suffices), and every
// write copies its bytes straight in, without a call of append and its checks for each piece.
class ReservedText {
  public:
    ReservedText(std::string& text, std::size_t capacity) : text_(text) {
        text_.reserve(capacity);
        data_ = text_.data();
    }

    // Cuts the text to what is written.
    void finish() { text_.resize(size_); }

    std::size_t size() const { return size_; }

    [[gnu::always_inline]] void append(std::string_view piece) {
        append(piece.data(), piece.size());
    }

    [[gnu::always_inline]] void append(const char* bytes, std::size_t count) {
        if (count == 0)
            return; // an empty piece may have no bytes at all (a null data pointer)
        make_room(count);
        std::memcpy(data_ + size_, bytes, count);
        size_ += count;
    }

    // Writes `piece` in before the written byte at `at`.
    void insert(std::size_t at, std::string_view piece) {
        if (piece.empty())
            return;
        make_room(piece.size());
        std::memmove(data_ + at + piece.size(), data_ + at, size_ - at);
        std::memcpy(data_ + at, piece.data(), piece.size());
        size_ += piece.size();
    }

  private:
    static constexpr std::size_t BLOCK = 256;

    [[gnu::always_inline]] void make_room(std::size_t count) {
        if (text_.size() - size_ < count)
            lengthen(count);
    }

    [[gnu::noinline]] void lengthen(std::size_t count) {
        text_.resize(std::max(size_ + count, std::min(text_.capacity(), text_.size() + BLOCK)));
        data_ = text_.data();
    }

    std::string& text_;
    char* data_;           // text_.data(), which only a reallocation changes
    std::size_t size_ = 0; // the bytes written: text_ is longer by the block ahead
};

// The second scan: roots and numbers, over the first scan's text as it arrives in pieces. A root's
// match is "√", digits, at most one ".", digits; the number inside it is converted as a text of
// its own, since the parentheses around it are neither digits nor points. Outside roots, every
// run of digits is a number: "\d+\.\d+" (which becomes a Fraction) before "\d+" (which stays),
// each run as long as possible. A match may run across any number of pieces, so the scan keeps
// its place between them in `state_`: its digits are written as they come, and "Fraction('" goes
// in before them once the point and a digit after it show that they are one.
class RootsAndNumbers {
  public:
    explicit RootsAndNumbers(ReservedText& out) : out_(out) {}

    void feed(std::string_view piece) {
        piece_ = piece;
        verbatim_ = 0;
        for (std::size_t i = 0; i < piece.size();)
            i = step(i);
        flush(piece.size());
        piece_ = {};
        verbatim_ = 0;
    }

    // A piece without a digit, a point or a byte of "√": it ends the number being read, if any.
    void feed_plain(std::string_view piece) {
        switch (state_) {
        case State::outside:
            break;
        case State::whole_digits:
        case State::point:
        case State::fraction_digits:
            finish();
            break;
        default:
            feed(piece);
            return;
        }
        out_.append(piece);
    }

    // The end of the text: whatever is still open is closed as the end of the text closes it.
    void finish() {
        switch (state_) {
        case State::outside:
            break;
        case State::root_sign_first_byte:
        case State::root_sign_second_byte:
        case State::root_sign:
            out_.append(root_sign.substr(0, root_sign_bytes()));
            break;
        case State::whole_digits:
            end_number(0);
            break;
        case State::point:
            out_.append(spelling::point);
            end_number(0);
            break;
        case State::fraction_digits:
            out_.append(spelling::fraction_call_end);
            end_number(0);
            break;
        }
        state_ = State::outside;
    }

  private:
    enum class State : std::uint8_t {
        outside,
        root_sign_first_byte,  // the first byte of "√" has come
        root_sign_second_byte, // and its second
        root_sign,             // the whole "√", whose match needs a digit next
        whole_digits,          // the digits before a number's point
        point,                 // a point after them, not yet written: a digit makes a Fraction
        fraction_digits,       // the digits after the point of a Fraction
    };

    std::size_t root_sign_bytes() const {
        return state_ == State::root_sign_first_byte    ? 1
               : state_ == State::root_sign_second_byte ? 2
                                                        : root_sign.size();
    }

    // The bytes of the piece that pass through as they are, from `verbatim_` on, are written in
    // one go when something else must be written after them, or at the piece's end.
    void flush(std::size_t at) {
        out_.append(piece_.data() + verbatim_, at - verbatim_);
        verbatim_ = at;
    }

    // Writes `text` in place of nothing, before the piece's byte at `at`.
    [[gnu::always_inline]] void write(std::string_view text, std::size_t at) {
        flush(at);
        out_.append(text);
    }

    // Takes in the piece's byte at `at` without writing it.
    void skip(std::size_t at) {
        flush(at);
        verbatim_ = at + 1;
    }

    // Where the piece's byte at `at` lands in `out_`, once the bytes before it are written.
    std::size_t written_position(std::size_t at) const { return out_.size() + (at - verbatim_); }

    void begin_number(std::size_t at) {
        number_start_ = written_position(at);
        state_ = State::whole_digits;
    }

    // Writes "Fraction('" before the digits of the number being read, as soon as it is known to
    // be one: in place when none of them is written yet.
    void open_fraction() {
        if (number_start_ >= out_.size())
            write(spelling::fraction_call, verbatim_ + (number_start_ - out_.size()));
        else
            out_.insert(number_start_, spelling::fraction_call);
    }

    // Ends the number being read before the piece's byte at `at`.
    void end_number(std::size_t at) {
        if (in_root_)
            write(spelling::close, at);
        in_root_ = false;
        state_ = State::outside;
    }

    // Takes in the digits of the number being read from `i` on, and what ends them.
    std::size_t digits(std::size_t i) {
        std::size_t end = i;
        while (end < piece_.size() && is_digit(piece_[end]))
            ++end;
        if (state_ == State::whole_digits && end + 1 < piece_.size() && piece_[end] == '.' &&
            is_digit(piece_[end + 1])) {
            // The point and a digit after it in this piece: the number is a Fraction.
            open_fraction();
            state_ = State::fraction_digits;
            for (end += 2; end < piece_.size() && is_digit(piece_[end]);)
                ++end;
        }
        if (end == piece_.size())
            return end;
        if (state_ == State::whole_digits && piece_[end] == '.') {
            skip(end);
            state_ = State::point;
            return end + 1;
        }
        if (state_ == State::fraction_digits)
            write(spelling::fraction_call_end, end);
        end_number(end);
        return end;
    }

    // Takes in the bytes of the piece from `i` on that the present state decides alone; returns
    // where the next state begins.
    std::size_t step(std::size_t i) {
        const char c = piece_[i];
        switch (state_) {
        case State::outside: {
            std::size_t end = i;
            while (end < piece_.size() && !is_digit(piece_[end]) &&
                   piece_[end] != root_sign.front())
                ++end;
            if (end == piece_.size())
                return end;
            if (is_digit(piece_[end])) {
                begin_number(end);
                return digits(end);
            }
            skip(end);
            state_ = State::root_sign_first_byte;
            return end + 1;
        }
        case State::root_sign_first_byte:
        case State::root_sign_second_byte:
            if (c == root_sign[root_sign_bytes()]) {
                skip(i);
                state_ = state_ == State::root_sign_first_byte ? State::root_sign_second_byte
                                                               : State::root_sign;
                return i + 1;
            }
            break;
        case State::root_sign:
            if (is_digit(c)) {
                write(spelling::square_root_call, i);
                in_root_ = true;
                begin_number(i);
                return i;
            }
            break;
        case State::whole_digits:
        case State::fraction_digits:
            return digits(i);
        case State::point:
            if (is_digit(c)) {
                open_fraction();
                write(spelling::point, i);
                state_ = State::fraction_digits;
                return i;
            }
            // A point with no digit after it: it passes through after the number, or a root's match
            // takes it in before the root is closed.
            write(spelling::point, i);
            end_number(i);
            return i;
        }
        // The bytes of a "√" that is not a root's: they pass through, and `c` is looked at anew.
        write(root_sign.substr(0, root_sign_bytes()), i);
        state_ = State::outside;
        return i;
    }

    ReservedText& out_;
    std::string_view piece_;   // the piece being read
    std::size_t verbatim_ = 0; // the piece's bytes from here on are not yet written
    State state_ = State::outside;
    bool in_root_ = false;         // the number being read is a root's
    std::size_t number_start_ = 0; // where the number being read begins in `out_`
};

// The first scan: the keypad symbols of KEYPAD_SYMBOLS (×, ÷, π, the display's own ^ and runs of
// x²). None of these replacements makes or breaks a match of another: "×", "÷" and "^" become no
// digit and no "x²", "π" only digits and a point. The rewriting's rules put roots before the runs
// of squares, yet replacing the runs first changes no root: they only yield "**" or "^" and
// digits, which a root's match could never have taken in ("x" ends it just as "*" and "^" do).
// Its text is never written out: it goes piece by piece, as it is made, to `next`, the second
// scan, so that the rewriting holds no text but its result.
void replace_symbols(std::string_view text, RootsAndNumbers& next) {
    std::string squares;    // the replacement of a run of squares
    std::size_t copied = 0; // text before this position has gone to `next` already
    for (std::size_t i = next_possible_symbol(text, 0); i < text.size();
         i = next_possible_symbol(text, i)) {
        const KeypadSymbol* entry = symbol_at(text, i);
        if (entry == nullptr) {
            ++i;
            continue;
        }
        std::string_view replacement = entry->fixed_text;
        std::size_t length = entry->symbol.size();
        if (entry->replacement == Replacement::pi) {
            replacement = pi_touches_digit(text, i) ? pi_sign : spelling::pi_digits;
        } else if (entry->replacement == Replacement::square_run) {
            length = square_run(text, i, squares) - i;
            if (squares.empty()) {
                i += length; // the run stays as it is
                continue;
            }
            replacement = squares;
        }
        if (i > copied) // nothing between two symbols in a row
            next.feed(text.substr(copied, i - copied));
        // A fixed text, and a "π" that stays, hold no digit, point or byte of "√".
        if (entry->replacement == Replacement::fixed || replacement == pi_sign)
            next.feed_plain(replacement);
        else
            next.feed(replacement);
        i += length;
        copied = i;
    }
    next.feed(text.substr(copied));
    next.finish();
}

// What the rewriting adds to a text at most, by what it holds. A number becomes a Fraction only at
// a point, one of the text or one of π's digits; "π" becomes its digits, whose point may make a
// Fraction; "√" becomes a call and its parenthesis; "^" is doubled. Every other symbol is replaced
// by a text no longer than itself: "×" and "÷" by one byte, a run of n squares (3n bytes) by "**"
// and at most 3n - 2 digits, or by itself.
constexpr std::size_t FRACTION_GROWTH =
    spelling::fraction_call.size() + spelling::fraction_call_end.size();
constexpr std::size_t PI_GROWTH = spelling::pi_digits.size() - pi_sign.size() + FRACTION_GROWTH;
constexpr std::size_t ROOT_GROWTH =
    spelling::square_root_call.size() + spelling::close.size() - root_sign.size();
constexpr std::size_t TIGHT_POWER_GROWTH =
    doubled_tight_power.size() - spelling::tight_power.size();

// The growth counted for each byte, with no look at the bytes around it: that of "π" split between
// its two bytes, and that of "√" on its first. A byte that is part of another character is counted
// all the same, so the count is never short. Every other byte counts for nothing.
struct ByteGrowth {
    char byte;
    std::uint8_t growth;
};

constexpr std::array GROWING_BYTES{
    ByteGrowth{'.', FRACTION_GROWTH},
    ByteGrowth{spelling::tight_power.front(), TIGHT_POWER_GROWTH},
    ByteGrowth{pi_sign[0], PI_GROWTH - PI_GROWTH / 2},
    ByteGrowth{pi_sign[1], PI_GROWTH / 2},
    ByteGrowth{root_sign.front(), ROOT_GROWTH},
};
static_assert(pi_sign.size() == 2);

// The growth of one byte: the loop over the few growing bytes is unrolled, and the count below
// compares many bytes of the text at once.
constexpr std::uint8_t growth_of(char c) {
    std::uint8_t growth = 0;
    for (const ByteGrowth& entry : GROWING_BYTES)
        growth = static_cast<std::uint8_t>(growth + (c == entry.byte ? entry.growth : 0));
    return growth;
}

// No byte counts for more than REWRITTEN_BYTES_PER_BYTE, whatever the text holds.
constexpr bool no_byte_grows_beyond_the_bound() {
    for (const ByteGrowth& entry : GROWING_BYTES)
        if (1.0 + growth_of(entry.byte) > REWRITTEN_BYTES_PER_BYTE)
            return false;
    return true;
}
static_assert(no_byte_grows_beyond_the_bound());

// The growth of a text, summed in blocks short enough for a 32-bit sum.
constexpr std::size_t COUNTED_BLOCK = std::size_t{1} << 24;
static_assert(REWRITTEN_BYTES_PER_BYTE * COUNTED_BLOCK < 4294967296.0);

std::size_t growth_of_text(std::string_view text) {
    std::size_t growth = 0;
    for (std::size_t start = 0; start < text.size(); start += COUNTED_BLOCK) {
        std::uint32_t block_growth = 0;
        for (const char c : text.substr(start, COUNTED_BLOCK))
            block_growth += growth_of(c);
        growth += block_growth;
    }
    return growth;
}

} // namespace

std::size_t rewritten_capacity(std::string_view display_text) {
    if (display_text.size() <= SHORT_DISPLAY_BYTES)
        return static_cast<std::size_t>(REWRITTEN_BYTES_PER_BYTE *
                                        static_cast<double>(display_text.size()));
    return display_text.size() + growth_of_text(display_text);
}

std::string rewrite_display_text(std::string_view display_text, std::size_t capacity) {
    std::string text;
    ReservedText written(text, capacity);
    RootsAndNumbers roots_and_numbers(written);
    replace_symbols(display_text, roots_and_numbers);
    written.finish();
    return text;
}

std::string rewrite_display_text(std::string_view display_text) {
    return rewrite_display_text(display_text, rewritten_capacity(display_text));
}

} // namespace tavrin
