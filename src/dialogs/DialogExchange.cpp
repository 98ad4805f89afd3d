/*
 * Each call first checks whether an earlier field failed, then either writes the member into its
 * field or parses the field into the member. Number is the shared path for Int and Float. When a
 * scan fails, Fail marks the exchange failed, warns through the prompt and selects the field, so
 * every later call skips.
 */
#include "dialogs/DialogExchange.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "common/Prompt.h"
#include "settings/FieldText.h"

namespace {

constexpr const char* kRangeText = "Enter a number between %1 and %2.";

}  // namespace

void CDialogExchange::Text(QLineEdit* pEdit, std::string& text)
{
    if (Skips()) {
        return;
    }
    if (IsTakingIn()) {
        text = pEdit->text().toStdString();
    } else {
        pEdit->setText(QString::fromStdString(text));
    }
}

void CDialogExchange::Int(QLineEdit* pEdit, int32_t& value)
{
    Number(pEdit, value, &CFieldText::ScanInt, &CFieldText::FormatInt, kEnterIntegerText);
}

void CDialogExchange::Float(QLineEdit* pEdit, float& value)
{
    Number(pEdit, value, &CFieldText::ScanFloat, &CFieldText::FormatFloat, kEnterNumberText);
}

void CDialogExchange::FloatWithin(QLineEdit* pEdit, float& value, float fMin, float fMax)
{
    // Works on a copy so that a number out of range never reaches the member, which keeps its old
    // value.
    float taken = value;
    Float(pEdit, taken);
    // A failed scan has already marked the exchange failed, and showing a value needs no range
    // check.
    if (Skips() || !IsTakingIn()) {
        return;
    }
    if (taken < fMin || taken > fMax) {
        Fail(pEdit, QString(kRangeText)
                        .arg(CFieldText::FormatFloat(fMin), CFieldText::FormatFloat(fMax))
                        .toStdString());
        return;
    }
    value = taken;
}

template <typename Value, typename Scanned>
void CDialogExchange::Number(QLineEdit* pEdit, Value& value,
                             std::optional<Scanned> (*scan)(std::string_view),
                             QString (*format)(Value), const char* pszMessage)
{
    if (Skips()) {
        return;
    }
    if (!IsTakingIn()) {
        pEdit->setText(format(value));
        return;
    }
    const std::optional<Scanned> scanned = scan(pEdit->text().toStdString());
    if (!scanned) {
        Fail(pEdit, pszMessage);
        return;
    }
    // The scanned type and the member's type may differ, so the value is cast to the member's
    // type.
    value = static_cast<Value>(*scanned);
}

void CDialogExchange::Check(QAbstractButton* pBox, int32_t& bChecked)
{
    if (Skips()) {
        return;
    }
    if (IsTakingIn()) {
        // Stored as 1 or 0. When showing, any non-zero value counts as checked.
        bChecked = pBox->isChecked() ? 1 : 0;
    } else {
        pBox->setChecked(bChecked != 0);
    }
}

void CDialogExchange::Fail(QLineEdit* pEdit, const std::string& message)
{
    m_bFailed = true;
    m_prompt.Warning(message);
    pEdit->setFocus();
    pEdit->selectAll();
}
