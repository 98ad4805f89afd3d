#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CPrompt;
class QAbstractButton;
class QLineEdit;

// Moves values between a dialog's fields and its members, one field per call, in the order the
// dialog lists them. Taking values in parses each field by the program's rules (CFieldText).
// The first field without a number stops the exchange: its message is shown, the field gets
// the focus with its text selected, and the later calls leave their members alone.
class CDialogExchange {
public:
    enum class EDirection { TakeIn, Show };

    static constexpr const char* kEnterIntegerText = "Enter an integer.";
    static constexpr const char* kEnterNumberText = "Enter a number.";

    CDialogExchange(CPrompt& prompt, EDirection direction)
        : m_prompt(prompt), m_direction(direction)
    {
    }

    bool IsTakingIn() const { return m_direction == EDirection::TakeIn; }
    bool Failed() const { return m_bFailed; }

    void Text(QLineEdit* pEdit, std::string& text);
    void Int(QLineEdit* pEdit, int32_t& value);
    // Kept as a 32-bit float, shown with 6 significant digits.
    void Float(QLineEdit* pEdit, float& value);
    // The same, and the number must lie within fMin and fMax, both included.
    void FloatWithin(QLineEdit* pEdit, float& value, float fMin, float fMax);
    void Check(QAbstractButton* pBox, int32_t& bChecked);

private:
    bool Skips() const { return m_bFailed; }
    template <typename Value, typename Scanned>
    void Number(QLineEdit* pEdit, Value& value, std::optional<Scanned> (*scan)(std::string_view),
                QString (*format)(Value), const char* pszMessage);
    void Fail(QLineEdit* pEdit, const std::string& message);

    CPrompt& m_prompt;
    EDirection m_direction;
    bool m_bFailed = false;
};
