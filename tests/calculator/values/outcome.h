#pragma once

#include <functional>
#include <string>

#include "calculator/values/failures.h"
#include "calculator/values/work_budget.h"
#include "tests/calculator/values/value_description.h"

namespace tavrin::testing {

// The failure that `computation` raises: "zero-division failure", or "general failure: " and
// its reason ("general failure: overflow"); "no failure" when it returns.
inline std::string failure_of(const std::function<void()>& computation) {
    try {
        computation();
        return "no failure";
    } catch (const ZeroDivisionFailure&) {
        return "zero-division failure";
    } catch (const GeneralFailure& failure) {
        return std::string("general failure: ") + reason_name(failure.reason());
    }
}

// The description of what a computation gives, or the failure it raises (as failure_of says
// it); the computation has a budget of its own.
inline std::string outcome(const std::function<Value(WorkBudget&)>& computation) {
    std::string described;
    const std::string failure = failure_of([&] {
        WorkBudget budget;
        described = description(computation(budget));
    });
    return failure == "no failure" ? described : failure;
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
