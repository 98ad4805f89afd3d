/*
 * Formats the ratio of the two channels' readings and draws it centred in the value font.
 * ChannelsRatioText takes fresh readings, picks numerator and denominator by direction and hands
 * them to RatioText.
 */
#include "display/panels/RatioPanel.h"

#include <QPainter>

#include <cmath>
#include <cstdio>

#include "channel/DetectorChannel.h"
#include "display/pane/PanelText.h"
#include "display/pane/ViewLayout.h"
#include "display/panels/ChannelReading.h"

std::string CRatioPanel::RatioText(float fNumerator, float fDenominator, bool bOutOfRange)
{
    // Divided in single precision, as the readings are.
    const float fRatio = fNumerator / fDenominator;
    // A zero divisor gives infinity or NaN (0/0), which isfinite rejects, so it shows as "Out".
    if (!std::isfinite(fRatio) || bOutOfRange) {
        return "Out";
    }
    // The exponent keeps its two digits: "2.500e+00", not a bare sign.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3e", static_cast<double>(fRatio));
    return buffer;
}

std::string CRatioPanel::ChannelsRatioText(bool b1Over2, bool bPortOpen)
{
    const SChannelReading reading1 = SChannelReading::Take(theChannel1, bPortOpen);
    const SChannelReading reading2 = SChannelReading::Take(theChannel2, bPortOpen);
    const SChannelReading& numerator = b1Over2 ? reading1 : reading2;
    const SChannelReading& denominator = b1Over2 ? reading2 : reading1;
    // Either channel being out of range marks the ratio out, whichever of them is the numerator.
    return RatioText(numerator.m_fValue, denominator.m_fValue,
                     reading1.m_bOutOfRange || reading2.m_bOutOfRange);
}

void CRatioPanel::Draw(QPainter& painter, const CViewLayout& layout, const std::string& strText)
{
    const QString text = CPanelText::ToText(strText);
    painter.setFont(layout.ValueFont());
    // The extent is measured after the value font is set, so the centring uses that font's size.
    const QSize extent = CPanelText::Extent(painter, text);
    CPanelText::DrawAt(
        painter, CPanelText::Centred(0, 0, layout.ClientWidth(), layout.ClientHeight(), extent),
        text);
}
