#pragma once

#include <string>

// The shortest decimal text that reads back to the same float: a reading kept in single
// precision is printed as what it is ("0.1"), not as the double it widens to
// ("0.100000001490116"). Infinity and not-a-number give "inf", "-inf" and "nan".
std::string ShortestFloatText(float fValue);
