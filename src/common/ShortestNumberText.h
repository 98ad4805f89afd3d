#pragma once

#include <string>

// The shortest text that reads back as the same float, written as %g writes ("0.1", "0.0004",
// "1e-05"), whatever the process's locale: what a reading kept in single precision is, without the digits that
// widening it to double makes up ("0.100000001"). Infinity and NaN read "inf", "-inf", "nan".
std::string ShortestFloatText(float fValue);
