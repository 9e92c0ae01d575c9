// tavrin-evaluate: reads display texts (UTF-8), one a line, from standard input and writes, one a
// line, what "=" shows for each: the result text, "Error" or "Div by Zero". No window: the same
// engine as the calculator page, for comparing the digits of two builds line by line.
#include <cstdio>
#include <iostream>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "calculator/engine/next_display.h"

int main() {
#if defined(_WIN32)
    // Byte for byte as on other platforms: no CR added to or taken from line ends.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cout << tavrin::next_display(line, "=") << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
