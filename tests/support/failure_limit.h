#pragma once

#include <gtest/gtest.h>

#include <source_location>

namespace tavrin::testing {

// For a loop over many generated cases: the first few failing cases are reported in full, then
// the loop stops with one line that says so, instead of one fault repeated for every case.
//
//     FailureLimit failures;
//     for (...) {
//         failures.check(property_of(a_case));
//         if (failures.reached())
//             break;
//     }
class FailureLimit {
  public:
    static constexpr int shown = 5;

    FailureLimit() = default;
    FailureLimit(const FailureLimit&) = delete;
    FailureLimit& operator=(const FailureLimit&) = delete;

    ~FailureLimit() {
        if (reached())
            ADD_FAILURE() << "Stopped after the first " << shown << " failing cases, of " << cases_
                          << " checked.";
    }

    // Records one case; a failure is reported with the result's message.
    void check(const ::testing::AssertionResult& result,
               std::source_location at = std::source_location::current()) {
        ++cases_;
        if (!result) {
            ++failures_;
            ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << result.message();
        }
    }

    // Whether enough failing cases have been reported to stop.
    bool reached() const { return failures_ >= shown; }

  private:
    int cases_ = 0;
    int failures_ = 0;
};

} // namespace tavrin::testing
