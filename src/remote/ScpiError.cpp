#include "remote/ScpiError.h"

#include "remote/ScpiText.h"

const char* ScpiErrorText(int nCode)
{
    switch (nCode) {
        case SScpiError::kNoError:
            return "No error";
        case SScpiError::kCommandError:
            return "Command error";
        case SScpiError::kInvalidCharacter:
            return "Invalid character";
        case SScpiError::kSyntaxError:
            return "Syntax error";
        case SScpiError::kInvalidSeparator:
            return "Invalid separator";
        case SScpiError::kDataTypeError:
            return "Data type error";
        case SScpiError::kParameterNotAllowed:
            return "Parameter not allowed";
        case SScpiError::kMissingParameter:
            return "Missing parameter";
        case SScpiError::kUndefinedHeader:
            return "Undefined header";
        case SScpiError::kHeaderSuffixOutOfRange:
            return "Header suffix out of range";
        case SScpiError::kNumericDataError:
            return "Numeric data error";
        case SScpiError::kInvalidSuffix:
            return "Invalid suffix";
        case SScpiError::kExecutionError:
            return "Execution error";
        case SScpiError::kSettingsConflict:
            return "Settings conflict";
        case SScpiError::kDataOutOfRange:
            return "Data out of range";
        case SScpiError::kIllegalParameterValue:
            return "Illegal parameter value";
        case SScpiError::kQueueOverflow:
            return "Queue overflow";
        case SScpiError::kInputBufferOverrun:
            return "Input buffer overrun";
        case SScpiError::kQueryInterrupted:
            return "Query INTERRUPTED";
        default:
            break;
    }
    // The hundreds of a code name its class.
    if (nCode <= -100 && nCode > -200) {
        return "Command error";
    }
    if (nCode <= -200 && nCode > -300) {
        return "Execution error";
    }
    if (nCode <= -400 && nCode > -500) {
        return "Query error";
    }
    return "Device-specific error";
}

std::string SScpiError::Text() const
{
    std::string strText = ScpiErrorText(nCode);
    if (!strInfo.empty()) {
        strText += ';';
        strText += PrintableScpiText(strInfo);
    }
    if (strText.size() > kMaxTextLength) {
        strText.resize(kMaxTextLength);
    }
    return strText;
}

std::string SScpiError::Answer() const
{
    return std::to_string(nCode) + ',' + QuotedScpiString(Text());
}
