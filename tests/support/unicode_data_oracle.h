#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

// The Unicode character data as Debian's unicode-data package ships it, read here on its own so
// that the tables of text/ are checked against the source they were made from.
namespace unicode_data {

inline std::ifstream open(const std::string& file) {
    const std::string path = std::string(UNICODE_DATA_DIR) + "/" + file;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path + " (package unicode-data)");
    return in;
}

// The decimal digit value of every character of general category Nd (UnicodeData.txt: field 0 the
// code point, field 2 the category, field 6 the decimal digit value).
inline std::map<char32_t, int> decimal_digits() {
    std::ifstream in = open("UnicodeData.txt");
    std::map<char32_t, int> digits;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string field[7];
        for (std::string& f : field)
            std::getline(fields, f, ';');
        if (field[2] == "Nd")
            digits[static_cast<char32_t>(std::stoul(field[0], nullptr, 16))] = std::stoi(field[6]);
    }
    return digits;
}

// The characters with the property White_Space (PropList.txt: "XXXX" or "XXXX..YYYY", then
// "; White_Space").
inline std::set<char32_t> white_space() {
    std::ifstream in = open("PropList.txt");
    std::set<char32_t> spaces;
    for (std::string line; std::getline(in, line);) {
        const std::size_t semicolon = line.find(';');
        if (line.empty() || line[0] == '#' || semicolon == std::string::npos)
            continue;
        std::istringstream property(line.substr(semicolon + 1));
        std::string name;
        property >> name;
        if (name != "White_Space")
            continue;
        const std::string range = line.substr(0, semicolon);
        const std::size_t dots = range.find("..");
        const unsigned long first = std::stoul(range, nullptr, 16);
        const unsigned long last =
            dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
        for (unsigned long c = first; c <= last; ++c)
            spaces.insert(static_cast<char32_t>(c));
    }
    return spaces;
}

} // namespace unicode_data
