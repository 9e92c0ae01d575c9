#pragma once

#include <string_view>

#include "converter/engine/unit_catalogue.h"

namespace tavrin {

// Tests name the units they convert and take their positions (in the category's list and so in
// both unit boxes) from the code's own catalogue, so that a unit added to a category moves no
// test.

// The number of units of `category`, 0 for a name that is not in the catalogue.
inline int unit_count(std::string_view category) {
    const UnitCategory* entry = find_category(unit_catalogue(), category);
    return entry ? static_cast<int>(entry->units.size()) : 0;
}

// The position of `unit` in `category`, -1 when the category has no such unit.
inline int unit_position(std::string_view category, std::string_view unit) {
    if (const UnitCategory* entry = find_category(unit_catalogue(), category))
        for (std::size_t i = 0; i < entry->units.size(); ++i)
            if (entry->units[i].name == unit)
                return static_cast<int>(i);
    return -1;
}

} // namespace tavrin
