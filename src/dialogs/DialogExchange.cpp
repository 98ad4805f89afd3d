#include "dialogs/DialogExchange.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "common/Prompt.h"

namespace {

constexpr size_t kIntegerScanLength = 63;
constexpr size_t kNumberScanLength = 399;
constexpr int kFloatDigits = 6;
constexpr const char* kRangeText = "Enter a number between %1 and %2.";

// The part a formatted scan reads: the text up to its scan length, without leading blanks.
// A leading "+" is dropped, as the scan takes it and the converters below do not.
std::string_view ScanStart(std::string_view text, size_t nScanLength)
{
    text = text.substr(0, nScanLength);
    size_t nFirst = 0;
    while (nFirst < text.size() && std::isspace(static_cast<unsigned char>(text[nFirst])) != 0) {
        ++nFirst;
    }
    text.remove_prefix(nFirst);
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// The converters read the same numbers whatever the desktop's language, unlike the C
// library's scan, which follows the locale's decimal point.
template <typename Value>
std::optional<Value> ScanNumber(std::string_view text, size_t nScanLength)
{
    text = ScanStart(text, nScanLength);
    Value value{};
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> CDialogExchange::ScanInt(std::string_view text)
{
    return ScanNumber<int32_t>(text, kIntegerScanLength);
}

std::optional<double> CDialogExchange::ScanDouble(std::string_view text)
{
    return ScanNumber<double>(text, kNumberScanLength);
}

std::optional<float> CDialogExchange::ScanFloat(std::string_view text)
{
    const std::optional<double> scanned = ScanDouble(text);
    if (!scanned) {
        return std::nullopt;
    }
    const auto value = static_cast<float>(*scanned);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString CDialogExchange::FormatInt(int32_t value)
{
    return QString::number(value);
}

QString CDialogExchange::FormatFloat(float value)
{
    return QString::number(static_cast<double>(value), 'g', kFloatDigits);
}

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
    Number(pEdit, value, &ScanInt, &FormatInt, kEnterIntegerText);
}

void CDialogExchange::Float(QLineEdit* pEdit, float& value)
{
    Number(pEdit, value, &ScanFloat, &FormatFloat, kEnterNumberText);
}

void CDialogExchange::FloatWithin(QLineEdit* pEdit, float& value, float fMin, float fMax)
{
    float taken = value;
    Float(pEdit, taken);
    if (Skips() || !IsTakingIn()) {
        return;
    }
    if (taken < fMin || taken > fMax) {
        Fail(pEdit, QString(kRangeText).arg(FormatFloat(fMin), FormatFloat(fMax)).toStdString());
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
    value = static_cast<Value>(*scanned);
}

void CDialogExchange::Check(QAbstractButton* pBox, int32_t& bChecked)
{
    if (Skips()) {
        return;
    }
    if (IsTakingIn()) {
        bChecked = pBox->isChecked() ? 1 : 0;
    } else {
        pBox->setChecked(bChecked != 0);
    }
}

void CDialogExchange::Fail(QLineEdit* pEdit, const std::string& message)
{
    m_bFailed = true;
    m_prompt.Message(message);
    pEdit->setFocus();
    pEdit->selectAll();
}
