// tavrin-evaluate: what "=" shows for each display text (UTF-8): the result text, "Error" or
// "Div by Zero", one a line. The texts are the arguments, or, when there are none, the lines of
// standard input. No window: the same engine as the calculator page, for comparing the digits of
// two builds line by line and for using the calculator from a shell.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "calculator/engine/next_display.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: tavrin-evaluate [TEXT]...\n"
    "Print what the calculator's \"=\" shows for each display TEXT, one result a line: the\n"
    "result, \"Error\" or \"Div by Zero\". With no TEXT, read one display text a line from\n"
    "standard input. Texts are UTF-8, written with the calculator's keys, e.g. '2××100' or\n"
    "'1÷3'. An empty text gives what \"=\" gives on an empty display.\n"
    "\n"
    "Options:\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --         take every argument after it as a display text\n"
    "\n"
    "Exit status: 0 when every result was written, 1 when a text is not valid UTF-8 or the\n"
    "results could not be written, 2 for an unknown option.\n";

bool is_valid_utf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();)
        if (!tavrin::next_code_point(text, position))
            return false;
    return true;
}

// An option is "--" followed by a letter: a display text may itself start with minus signs.
bool is_option(std::string_view argument) {
    return argument.size() > 2 && argument.starts_with("--") &&
           ((argument[2] >= 'a' && argument[2] <= 'z') ||
            (argument[2] >= 'A' && argument[2] <= 'Z'));
}

int evaluate_standard_input() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cout << tavrin::next_display(line, "=") << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
#if defined(_WIN32)
    // Byte for byte as on other platforms: no CR added to or taken from line ends.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::vector<std::string_view> texts;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (!options_ended && argument == "--help") {
            std::cout << USAGE;
            return std::cout.flush() ? 0 : 1;
        } else if (!options_ended && argument == "--version") {
            std::cout << "tavrin-evaluate " TAVRIN_VERSION "\n";
            return std::cout.flush() ? 0 : 1;
        } else if (!options_ended && is_option(argument)) {
            std::cerr << "tavrin-evaluate: unknown option '" << argument
                      << "' (tavrin-evaluate --help shows the usage)\n";
            return 2;
        } else {
            texts.push_back(argument);
        }
    }
    if (texts.empty() && !options_ended)
        return evaluate_standard_input();

    // Every text is checked before any result is written: a bad argument gives no results.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!is_valid_utf8(texts[i])) {
            std::cerr << "tavrin-evaluate: display text " << i + 1 << " is not valid UTF-8\n";
            return 1;
        }
    }
    for (const std::string_view text : texts)
        std::cout << tavrin::next_display(text, "=") << '\n';
    return std::cout.flush() ? 0 : 1;
}
