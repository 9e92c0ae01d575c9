#include "calculator/values/value.h"
