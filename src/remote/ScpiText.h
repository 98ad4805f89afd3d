#pragma once

#include <string>
#include <string_view>

// How answers spell their data. Numbers never depend on the process's locale: a lab PC set
// to a decimal-comma language must still answer "0.25", since a comma separates data.

// A number in the "C" locale: a value a float holds exactly (readings, levels, statistics kept
// in single precision) as the shortest text that reads back to that float ("0.1", "0.004"),
// any other as %.9g would print it ("0.03", "9.9e+37"). SCPI's
// own values stand in for what is not a number: 9.9e+37 for ±infinity (with its sign),
// 9.91e+37 for NaN.
std::string FormatScpiNumber(double dValue);

// Seconds since a stream started, to 15 significant digits: microseconds for 30 years.
std::string FormatScpiTime(double dSeconds);

// A text with every character that may not appear in an answer line (controls, bytes above
// 0x7E) replaced by a space.
std::string PrintableScpiText(std::string_view text);

// String response data: the printable text in double quotes, a quote inside doubled.
std::string QuotedScpiString(std::string_view text);

// Arbitrary response data that must not hold the separators of an answer (',' and ';'):
// each becomes a space, so that a field of *IDN? stays one field.
std::string ScpiField(std::string_view text);
