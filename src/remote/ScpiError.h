#pragma once

#include <cstddef>
#include <string>

// One entry of a connection's error queue: a standard SCPI code and, after the standard text,
// the device-dependent part that says what exactly went wrong.
struct SScpiError {
    static constexpr int kNoError = 0;
    static constexpr int kCommandError = -100;
    static constexpr int kInvalidCharacter = -101;
    static constexpr int kSyntaxError = -102;
    static constexpr int kInvalidSeparator = -103;
    static constexpr int kDataTypeError = -104;
    static constexpr int kParameterNotAllowed = -108;
    static constexpr int kMissingParameter = -109;
    static constexpr int kUndefinedHeader = -113;
    static constexpr int kHeaderSuffixOutOfRange = -114;
    static constexpr int kNumericDataError = -120;
    static constexpr int kInvalidSuffix = -131;
    static constexpr int kExecutionError = -200;
    static constexpr int kSettingsConflict = -221;
    static constexpr int kDataOutOfRange = -222;
    static constexpr int kIllegalParameterValue = -224;
    static constexpr int kQueueOverflow = -350;
    static constexpr int kInputBufferOverrun = -363;
    static constexpr int kDataStale = -230;
    static constexpr int kHardwareMissing = -241;
    static constexpr int kDeviceSpecificError = -300;
    static constexpr int kQueryError = -400;
    static constexpr int kQueryInterrupted = -410;

    // The error/event text of one entry is at most 255 characters.
    static constexpr size_t kMaxTextLength = 255;

    int nCode = kNoError;
    std::string strInfo;  // may be empty

    // "<standard text>[;<info>]" with the info made printable and the whole cut to 255.
    std::string Text() const;
    // What SYSTem:ERRor? answers: <code>,"<text>", quotes in the text doubled.
    std::string Answer() const;
};

// The class of a code, its hundreds: -100 command, -200 execution, -300 device-specific,
// -400 query error; a code outside them counts as device-specific.
int ScpiErrorClass(int nCode);

// The standard text of a code; a code without one of its own gets its class's text
// ("Command error", "Execution error", "Device-specific error", "Query error").
const char* ScpiErrorText(int nCode);
