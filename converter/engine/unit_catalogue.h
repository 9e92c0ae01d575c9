#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// One category of the converter: its unit names in display order and, for every category but
// "Temperature" and "Fuel", one factor per unit to the category's base unit (rate 1.0).
struct UnitCategory {
    std::string name;
    std::vector<std::string> units;
    std::vector<double> rates;
};

// Categories in the order the home page shows them.
using UnitCatalogue = std::vector<UnitCategory>;

// The fixed catalogue: 24 categories, 136 units.
const UnitCatalogue& unit_catalogue();

// The entry named exactly `name` (case-sensitive), or nullptr.
const UnitCategory* find_category(const UnitCatalogue& catalogue, std::string_view name);

} // namespace tavrin
