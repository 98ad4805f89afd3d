/*
 * Maps SCPI error codes to their standard texts and builds an error entry's text and its
 * SYSTem:ERRor? answer. ScpiErrorText looks up the exact code first and otherwise falls back to
 * the class from ScpiErrorClass. Text appends the info after a semicolon and cuts the result to
 * 255 characters, and Answer puts the code before the quoted text.
 */
#include "remote/ScpiError.h"

#include "remote/ScpiText.h"

int ScpiErrorClass(int nCode)
{
    // Division truncates toward zero, so -222 gives -200 and -410 gives -400. Zero, positive
    // codes, codes above -100 and codes below -499 fall outside the range and count as -300.
    const int nClass = nCode / 100 * 100;
    return nClass <= -100 && nClass >= -400 ? nClass : SScpiError::kDeviceSpecificError;
}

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
        case SScpiError::kDataStale:
            return "Data stale";
        case SScpiError::kHardwareMissing:
            return "Hardware missing";
        case SScpiError::kQueueOverflow:
            return "Queue overflow";
        case SScpiError::kInputBufferOverrun:
            return "Input buffer overrun";
        case SScpiError::kQueryInterrupted:
            return "Query INTERRUPTED";
        default:
            break;
    }
    // Only unlisted codes reach this point. An unlisted code such as -250 reads "Execution error"
    // by its class, and -300 takes the default.
    switch (ScpiErrorClass(nCode)) {
        case SScpiError::kCommandError:
            return "Command error";
        case SScpiError::kExecutionError:
            return "Execution error";
        case SScpiError::kQueryError:
            return "Query error";
        default:
            return "Device-specific error";
    }
}

std::string SScpiError::Text() const
{
    std::string strText = ScpiErrorText(nCode);
    if (!strInfo.empty()) {
        strText += ';';
        strText += PrintableScpiText(strInfo);
    }
    // The cut comes after the info is added, so the standard text survives a long info. It also
    // comes before quoting, so doubled quotes can still make the answer longer.
    if (strText.size() > kMaxTextLength) {
        strText.resize(kMaxTextLength);
    }
    return strText;
}

std::string SScpiError::Answer() const
{
    // For example, -222 with the info "wavelength in nm" answers -222,"Data out of
    // range;wavelength in nm".
    return std::to_string(nCode) + ',' + QuotedScpiString(Text());
}
