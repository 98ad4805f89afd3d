#pragma once

#include <QString>

#include <optional>

class CPrompt;
class QLineEdit;

// Moves 32-bit float values between a dialog's edit fields and its members. A field shows its
// value with 6 significant digits and is read as the C library's "%lf" scan reads it: leading
// white space, a decimal number with an optional exponent, anything after it ignored. A field
// without a number, or with a number no float holds, says so and takes the focus.
class CFloatExchange {
public:
    static constexpr const char* kNotANumberText = "Enter a number.";

    static QString Format(float fValue);
    static std::optional<float> Parse(const QString& text);

    explicit CFloatExchange(CPrompt& prompt) : m_prompt(prompt) {}

    void Show(QLineEdit& field, float fValue) const;
    // False after telling the user what is wrong; fValue is then left as it was.
    bool Take(QLineEdit& field, float& fValue) const;
    // The same, and the value must lie within fMin and fMax, both included.
    bool TakeWithin(QLineEdit& field, float& fValue, float fMin, float fMax) const;

private:
    void Refuse(QLineEdit& field, const QString& text) const;

    CPrompt& m_prompt;
};
