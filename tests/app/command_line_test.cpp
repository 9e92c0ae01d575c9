// Which of the program's actions a command line picks; the texts themselves are checked through
// the real entry point (tests/startup).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

using Kind = tavrin::CommandLineAction::Kind;

struct Case {
    std::vector<std::string_view> arguments;
    Kind kind;
};

TEST(CommandLine, PicksTheActionOfTheFirstOptionThatDecidesOne) {
    const Case cases[] = {
        {{}, Kind::open_window},
        {{"file", "-x", "-no-such-option"}, Kind::open_window},
        {{"--version", "--help"}, Kind::print_version},
        {{"--help", "--bogus"}, Kind::print_help},
        {{"--bogus", "--help"}, Kind::reject},
        {{"-"}, Kind::open_window},
        // Qt's options, with one dash or two; a value is the next argument or "=value".
        {{"-platform", "offscreen", "--reverse", "--style=Fusion", "--version"},
         Kind::print_version},
        {{"--qwindowtitle", "--bogus"}, Kind::open_window},
        {{"-style", "--help"}, Kind::open_window},
        {{"--style=Fusion", "--bogus"}, Kind::reject},
        {{"--stylesheet"}, Kind::open_window},
        {{"--platforms"}, Kind::reject},
        // "--" ends the options.
        {{"--", "--bogus", "--version"}, Kind::open_window},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (std::string_view argument : c.arguments)
            trace.append(argument).append(" ");
        SCOPED_TRACE(trace);
        EXPECT_EQ(tavrin::read_command_line(c.arguments, "9.8.7").kind, c.kind);
    }
}

TEST(CommandLine, VersionNamesTheProgramAndRejectionNamesTheOption) {
    EXPECT_EQ(tavrin::read_command_line({"--version"}, "9.8.7").text, "tavrin-calculator 9.8.7\n");
    EXPECT_EQ(tavrin::read_command_line({"--help"}, "9.8.7").text, tavrin::usage_text());
    EXPECT_EQ(tavrin::read_command_line({"-x", "--versio"}, "9.8.7").text,
              "tavrin-calculator: unknown option '--versio'\n\n" + tavrin::usage_text());
}

} // namespace
