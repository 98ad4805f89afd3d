#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "remote/ScpiError.h"
#include "remote/ScpiLineParser.h"

// What a command's parameter means, read from its written form. Each returns the error the
// command fails with, or nothing and the value.

// Decimal numeric data: NR1 "500", NR2 "-0.5", ".5", NR3 "1.5E-3", and the unit suffix
// given (letters, any case, white space allowed before it), if the command has one.
std::optional<SScpiError> ReadScpiNumber(const SScpiParameter& parameter, std::string_view unit,
                                         double& dValue);

// A number as above, or MINimum / MAXimum.
struct SScpiNumberOrLimit {
    enum class ELimit { None, Minimum, Maximum };
    ELimit limit = ELimit::None;
    double dValue = 0.0;
};
std::optional<SScpiError> ReadScpiNumberOrLimit(const SScpiParameter& parameter,
                                                std::string_view unit, SScpiNumberOrLimit& value);

// Character data naming one of the choices, given in their long forms ("POWer"): its index.
std::optional<SScpiError> ReadScpiChoice(const SScpiParameter& parameter,
                                         std::initializer_list<std::string_view> choices,
                                         size_t& nChoice);

// ON, OFF, or a number: true when it rounds to anything but 0.
std::optional<SScpiError> ReadScpiBoolean(const SScpiParameter& parameter, bool& bOn);
