#pragma once

#include <functional>
#include <string>

#include "calculator/values/failures.h"
#include "tests/values/value_description.h"

namespace tavrin::testing {

// The description of what a computation gives, or the failure it raises.
inline std::string outcome(const std::function<Value()>& computation) {
    try {
        return description(computation());
    } catch (const ZeroDivisionFailure&) {
        return "zero-division failure";
    } catch (const GeneralFailure&) {
        return "general failure";
    }
}

using BinaryOperation = Value (*)(const Value&, const Value&);

struct BinaryCase {
    Value a;
    Value b;
    std::string expected;
};

inline std::string outcome(BinaryOperation operation, const Value& a, const Value& b) {
    return outcome([&] { return operation(a, b); });
}

} // namespace tavrin::testing
