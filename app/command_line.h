#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// What the program does with its command line, decided before any window or display exists.
struct CommandLineAction {
    enum class Kind {
        open_window,   // hand the arguments to Qt and open the window
        print_version, // `text` on standard output, exit 0
        print_help,    // `text` on standard output, exit 0
        reject,        // `text` on standard error, exit 2
    };
    Kind kind = Kind::open_window;
    std::string text;
};

// The program's command line (without the program name). "--help" and "--version" are the
// program's own options; Qt's options are accepted with one dash or two, and those that take a
// value take the next argument with them (or an "=value" of their own). Any other argument that
// starts with "--" is rejected with a message and the usage; every other argument is left to Qt,
// which ignores what it does not know. "--" ends the options.
CommandLineAction read_command_line(const std::vector<std::string_view>& arguments,
                                    std::string_view version);

// The usage text that "--help" prints, ending in a newline.
std::string usage_text();

// The one line the program writes when Qt can open no display, ending in a newline.
std::string no_display_text();

} // namespace tavrin
