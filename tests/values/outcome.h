#pragma once

#include <functional>
#include <string>

#include "calculator/values/failures.h"
#include "calculator/values/work_budget.h"
#include "tests/values/value_description.h"

namespace tavrin::testing {

// The description of what a computation gives, or the failure it raises; the computation has a
// budget of its own.
inline std::string outcome(const std::function<Value(WorkBudget&)>& computation) {
    try {
        WorkBudget budget;
        return description(computation(budget));
    } catch (const ZeroDivisionFailure&) {
        return "zero-division failure";
    } catch (const GeneralFailure&) {
        return "general failure";
    }
}

using BinaryOperation = Value (*)(const Value&, const Value&, WorkBudget&);

struct BinaryCase {
    Value a;
    Value b;
    std::string expected;
};

inline std::string outcome(BinaryOperation operation, const Value& a, const Value& b) {
    return outcome([&](WorkBudget& budget) { return operation(a, b, budget); });
}

} // namespace tavrin::testing
