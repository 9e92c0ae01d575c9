/*
 * Decides from the arguments alone what the program does. read_command_line scans them from left
 * to right, and the first help or version request or unknown two-dash option ends the scan with
 * its text; if none turns up, the default action opens the window. Two tables of Qt's option names
 * tell the scan what to pass over, and whether the next argument goes with it.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

// Qt's own command-line options (QGuiApplication, QApplication and the X11 platform), without
// their leading dash.
constexpr std::array<std::string_view, 16> QT_OPTIONS_WITH_VALUE = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual"};
constexpr std::array<std::string_view, 8> QT_FLAGS = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qdevel", "qmljsdebugger"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::string usage_text() {
    return "Usage: tavrin-calculator [OPTION]...\n"
           "Open the Tavrin Calculator window: a calculator with exact arithmetic and a unit\n"
           "converter.\n"
           "\n"
           "Options:\n"
           "      --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "  -platform NAME       use the Qt platform NAME (e.g. xcb, wayland, offscreen)\n"
           "\n"
           "Qt's other standard options (-style, -reverse, ...) are accepted as well.\n"
           "The program needs a display: an X11 or Wayland session, or "
           "QT_QPA_PLATFORM=offscreen.\n";
}

std::string no_display_text() {
    return "tavrin-calculator: cannot open a display: it needs an X11 or Wayland display "
           "(DISPLAY or WAYLAND_DISPLAY) or QT_QPA_PLATFORM=offscreen\n";
}

CommandLineAction read_command_line(const std::vector<std::string_view>& arguments,
                                    std::string_view version) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--")
            break;
        if (argument == "--help")
            return {CommandLineAction::Kind::print_help, usage_text()};
        if (argument == "--version")
            return {CommandLineAction::Kind::print_version,
                    "tavrin-calculator " + std::string(version) + "\n"};
        // Plain words, a lone "-" and empty arguments are passed over. The size is tested first,
        // so that argument[0] is not read from an empty view.
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        const bool two_dashes = argument.starts_with("--");
        std::string_view name = argument.substr(two_dashes ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool has_value = equals != std::string_view::npos;
        // Without an "=", equals is npos and substr keeps the whole name: "-style" gives "style"
        // with no value, "--style=fusion" gives "style" with one.
        name = name.substr(0, equals);
        if (contains(QT_OPTIONS_WITH_VALUE, name)) {
            // The value is skipped unread, so in "-platform --help" the second argument is the
            // platform's name and no help is shown. Where the value is missing at the end, i
            // passes the size and the loop ends.
            if (!has_value)
                ++i;
            continue;
        }
        if (contains(QT_FLAGS, name))
            continue;
        // An unknown "-foo" goes by, while "--foo" is rejected. So is "--help=x", because help is
        // matched only as a whole argument.
        if (two_dashes)
            return {CommandLineAction::Kind::reject, "tavrin-calculator: unknown option '" +
                                                         std::string(argument) + "'\n\n" +
                                                         usage_text()};
    }
    return {};
}

} // namespace tavrin
