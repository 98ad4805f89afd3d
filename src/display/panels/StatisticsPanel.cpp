/*
 * Builds and draws the label and value lines of the statistics panel. EnergyLines and PowerLines
 * turn a snapshot into lines, ValueText formats each value by its kind, and Draw lays the lines
 * out top to bottom through DrawStatisticLine.
 */
#include "display/panels/StatisticsPanel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "channel/MonitorScales.h"
#include "display/pane/PanelText.h"
#include "display/pane/ViewLayout.h"

namespace {

constexpr const char* kOutText = "Out";
// No range of the unit goes beyond 300 M.
constexpr float kLargestReading = 3.0E8f;

// Labels start at this x; values start at a column set by the client width.
constexpr int kLabelX = 25;
constexpr double kValueColumnShare = 0.66;
constexpr int kEnergyFirstLineY = 24;
constexpr int kPowerFirstLineY = 35;

// The text colour while the panel is paused.
const QColor kPausedColor(0, 0, 255);

std::string Printed(const char* pszFormat, double value)
{
    // snprintf truncates at 63 characters and always terminates the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pszFormat, value);
    return buffer;
}

// Truncated toward zero; a count too large for an int (a very long time line) stays at the
// largest one instead of wrapping.
int WholeNumber(float fValue)
{
    // Clamped as a double, which holds both int limits exactly; for example 3.0E10 gives
    // 2147483647.
    return static_cast<int>(std::clamp(static_cast<double>(fValue),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

std::vector<CStatisticsPanel::SLine> CStatisticsPanel::EnergyLines(const SStatisticsSnapshot& s)
{
    return {
        {"Current Value:", s.m_fCurrent, Quantity, false},
        {"Maximum Value:", s.m_fMaximum, Quantity, false},
        {"Minimum Value:", s.m_fMinimum, Quantity, false},
        {"Average Value:", s.m_fAverage, Quantity, false},
        {"Std Deviation:", s.m_fStdDeviation, Quantity, false},
        {"RMS Stability:", s.m_fRmsStability, Percent, false},
        {"PTP Stability:", s.m_fPtpStability, Percent, false},
        {"Pulses:", static_cast<float>(s.m_nPulses), Count, false},
        {"Frequency:", s.m_fFrequency, Frequency, false},
        {"Average Power:", s.m_fAveragePower, Power, false},
    };
}

std::vector<CStatisticsPanel::SLine> CStatisticsPanel::PowerLines(const SStatisticsSnapshot& s)
{
    std::vector<SLine> lines = EnergyLines(s);
    // Keeps the first seven energy lines, from Current Value through PTP Stability.
    constexpr size_t kSharedLines = 7;
    lines.resize(kSharedLines);
    // A count of seconds, not a reading: no range applies to it.
    lines.push_back({"Time:", static_cast<float>(s.m_nElapsedSeconds), Count, true});
    return lines;
}

std::string CStatisticsPanel::ValueText(float fValue, EKind eKind, bool bNoCheck, bool bOutOfRange,
                                        const std::string& strUnit)
{
    // fabs of NaN compares false, so isnan is needed to catch it. For example, 3.5E8 prints "Out",
    // and so does any value while the channel is out of range.
    if (!bNoCheck && (bOutOfRange || std::fabs(fValue) > kLargestReading || std::isnan(fValue))) {
        return kOutText;
    }
    // Filled by the formatters in the Percent, Power and Quantity cases.
    std::string text;
    switch (eKind) {
        case Frequency:
            // For example, 12.46 prints "12.5 Hz".
            return Printed("%.1f Hz", fValue);
        case Count:
            // For example, 42.9 prints "42".
            return std::to_string(WholeNumber(fValue));
        case Percent:
            CMonitorScales::FormatNumber(text, fValue);
            return text + " %";
        case Power:
            // Power ignores strUnit and always appends "W".
            theScales.FormatValue(text, 0, fValue, true);
            return text + "W";
        case Quantity:
        default:
            theScales.FormatValue(text, 0, fValue, true);
            return text + strUnit;
    }
}

void CStatisticsPanel::Draw(QPainter& painter, const CViewLayout& layout,
                            const std::vector<SLine>& lines, bool bPowerMode, bool bPaused,
                            bool bOutOfRange, const std::string& strUnit)
{
    painter.setPen(bPaused ? kPausedColor : QColor(Qt::black));
    painter.setFont(layout.StatisticsFont());
    // For example, a client width of 600 puts the values at x = 396.
    const int nValueX = static_cast<int>(layout.ClientWidth() * kValueColumnShare);
    // Power mode starts its lines lower (35 against 24).
    int y = bPowerMode ? kPowerFirstLineY : kEnergyFirstLineY;
    for (const SLine& line : lines) {
        // Each line returns the y of the next one, so the lines stack with no fixed spacing.
        y = DrawStatisticLine(painter, kLabelX, y, nValueX, line, bOutOfRange, strUnit);
    }
}

int CStatisticsPanel::DrawStatisticLine(QPainter& painter, int x, int y, int nValueX,
                                        const SLine& line, bool bOutOfRange,
                                        const std::string& strUnit)
{
    const QString label = line.pszLabel;
    const QString value =
        CPanelText::ToText(ValueText(line.fValue, line.eKind, line.bNoCheck, bOutOfRange, strUnit));
    CPanelText::DrawAt(painter, {x, y}, label);
    CPanelText::DrawAt(painter, {nValueX, y}, value);
    // The step is the label's text height, so every line advances by the same font height.
    return y + CPanelText::Extent(painter, label).height();
}
