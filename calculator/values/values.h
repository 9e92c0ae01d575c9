#pragma once

// The calculator's values and their operations: what the layers above use of this folder. The
// other headers here are its own.

#include "calculator/values/arithmetic.h"            // + - * / // % ** and the two signs
#include "calculator/values/digit_limit.h"           // the most digits of decimal integer text
#include "calculator/values/failures.h"              // the two failure classes and their reasons
#include "calculator/values/integer_text.h"          // integers from digits, and their text
#include "calculator/values/rational_from_numeral.h" // Fraction('I.F')
#include "calculator/values/result_text.h"           // the text shown for a value
#include "calculator/values/square_root.h"           // math.sqrt
#include "calculator/values/value.h"                 // the value type
#include "calculator/values/work_budget.h"           // the budget of one evaluation
