/*
 * Draws the real-time panel: the value and its unit centred in large figures, three outlined boxes
 * along the bottom for full scale, zero offset and wavelength, and the scale arrows in the first
 * box. Draw calls DrawValue, outlines the boxes, then draws the arrows and the box texts, placing
 * each from the layout's rectangles and fonts. The texts come from separate static formatters that
 * work from a reading.
 */
#include "display/panels/RealTimePanel.h"

#include <QPainter>
#include <QPolygon>

#include "channel/MonitorScales.h"
#include "display/pane/PanelText.h"
#include "display/pane/ViewLayout.h"

namespace {

constexpr const char* kOutText = "Out";
constexpr const char* kNoOffsetText = "No Offset";
constexpr const char* kNotAvailableText = "N/A";

// The wavelengths any head may be calibrated for, in nm.
constexpr int kShortestWavelength = 193;
// Outside this range the box shows "N/A"; 193 and 10600 themselves are shown.
constexpr int kLongestWavelength = 10600;

// The arrow triangles keep this share of their square free on each side.
constexpr double kArrowInset = 0.15;

int Inset(int nLength)
{
    // Truncated toward zero: a 20-pixel side leaves 3 pixels free on each side.
    return static_cast<int>(kArrowInset * nLength);
}

QPolygon UpTriangle(const QRect& square)
{
    const int l = square.x();
    const int t = square.y();
    const int r = l + square.width();
    const int b = t + square.height();
    // The apex sits at the middle of the inset top and the base runs along the inset bottom. The
    // apex is repeated so that drawPolyline closes the outline.
    const QPoint apex(l + (r - l) / 2, t + Inset(b - t));
    return QPolygon({apex, QPoint(r - Inset(r - l), b - Inset(b - t)),
                     QPoint(l + Inset(r - l), b - Inset(b - t)), apex});
}

QPolygon DownTriangle(const QRect& square)
{
    const int l = square.x();
    const int t = square.y();
    const int r = l + square.width();
    const int b = t + square.height();
    // Mirrored: the base runs along the inset top from right to left, and the point is at the
    // bottom middle.
    const QPoint start(r - Inset(r - l), t + Inset(b - t));
    return QPolygon({start, QPoint(l + Inset(r - l), t + Inset(b - t)),
                     QPoint(l + (r - l) / 2, b - Inset(b - t)), start});
}

}  // namespace

void CRealTimePanel::FormatCurrentValue(const SChannelReading& reading, const std::string& strUnit,
                                        std::string& strValue, std::string& strUnitText)
{
    if (reading.m_bOutOfRange) {
        strValue = kOutText;
        return;
    }
    // A channel not in use is formatted as zero on scale 0, whatever its last sample held.
    const float fValue = reading.m_bInUse ? reading.m_fValue : 0.0f;
    const int nScale = reading.m_bInUse ? reading.m_nScale : 0;
    strUnitText = strUnit;
    theScales.FormatValueSplit(strValue, strUnitText, nScale, fValue);
}

void CRealTimePanel::ValueTexts(const SChannelReading& reading, const std::string& strUnit,
                                std::string& strValue, std::string& strUnitText)
{
    // Both texts are cleared first, because FormatCurrentValue returns early on "Out" without
    // touching the unit text.
    strValue.clear();
    strUnitText.clear();
    FormatCurrentValue(reading, strUnit, strValue, strUnitText);
    // Unless the value is "Out", the unit is appended to whatever the formatter left in the unit
    // text; on "Out" no unit is drawn.
    if (strValue != kOutText) {
        strUnitText += strUnit;
    }
}

std::string CRealTimePanel::ScaleText(int nScale, const std::string& strUnit)
{
    std::string text;
    // A scale that is not a row of the table falls back to row 0, so an unknown scale still shows
    // a full-scale text.
    theScales[theScales.IsRow(nScale) ? nScale : 0].FormatFullScale(text);
    return text + strUnit;
}

std::string CRealTimePanel::OffsetText(bool bPowerMode, float fZeroOffset,
                                       const std::string& strUnit)
{
    // Only power mode has a zero offset; otherwise box 2 stays empty.
    if (!bPowerMode) {
        return {};
    }
    // An offset of exactly 0 shows "No Offset"; any other value is formatted on scale 0 with the
    // unit appended.
    if (fZeroOffset == 0.0f) {
        return kNoOffsetText;
    }
    std::string text;
    theScales.FormatValue(text, 0, fZeroOffset, false);
    return text + strUnit;
}

std::string CRealTimePanel::WavelengthText(int nWavelength)
{
    if (nWavelength < kShortestWavelength || nWavelength > kLongestWavelength) {
        return kNotAvailableText;
    }
    return std::to_string(nWavelength) + " nm";
}

void CRealTimePanel::Draw(QPainter& painter, const CViewLayout& layout,
                          const SChannelReading& reading, const std::string& strUnit,
                          bool bAcquiring)
{
    DrawValue(painter, layout, reading, strUnit);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    for (int nBox = 1; nBox <= 3; ++nBox) {
        // The outline lies inside the box, as the box's edges exclude its right and bottom.
        painter.drawRect(layout.Box(nBox).adjusted(0, 0, -1, -1));
    }
    DrawArrows(painter, layout, reading, bAcquiring);
    DrawBoxText(painter, layout, 1, CPanelText::ToText(ScaleText(reading.m_nScale, strUnit)));
    DrawBoxText(
        painter, layout, 2,
        CPanelText::ToText(OffsetText(reading.m_bPowerMode, reading.m_fZeroOffset, strUnit)));
    DrawBoxText(painter, layout, 3, CPanelText::ToText(WavelengthText(reading.m_nWavelength)));
}

void CRealTimePanel::DrawValue(QPainter& painter, const CViewLayout& layout,
                               const SChannelReading& reading, const std::string& strUnit)
{
    std::string strValue;
    std::string strUnitText;
    ValueTexts(reading, strUnit, strValue, strUnitText);
    const QString value = CPanelText::ToText(strValue);
    painter.setFont(layout.ValueFont());
    const QSize extent = CPanelText::Extent(painter, value);
    const QPoint at =
        CPanelText::Centred(0, 0, layout.ClientWidth(), layout.ClientHeight(), extent);
    CPanelText::DrawAt(painter, at, value);
    // The unit's top sits as far down as the value's cell is high: low beside the figures.
    painter.setFont(layout.UnitFont());
    CPanelText::DrawAt(painter, {at.x() + extent.width(), extent.height()},
                       CPanelText::ToText(strUnitText));
}

void CRealTimePanel::DrawArrows(QPainter& painter, const CViewLayout& layout,
                                const SChannelReading& reading, bool bAcquiring)
{
    // While any channel acquires, both arrows are hidden.
    if (bAcquiring) {
        return;
    }
    const CViewLayout::SArrowSquares squares = CViewLayout::ArrowSquares(layout.Box(1));
    // Each arrow appears only for a channel in use that can step that way.
    if (reading.m_bInUse && reading.m_bHigherScale) {
        painter.drawPolyline(UpTriangle(squares.up));
    }
    if (reading.m_bInUse && reading.m_bLowerScale) {
        painter.drawPolyline(DownTriangle(squares.down));
    }
}

void CRealTimePanel::DrawBoxText(QPainter& painter, const CViewLayout& layout, int nBox,
                                 const QString& text)
{
    QRect area = layout.Box(nBox);
    // Box 1's text area loses the half-height strip on the right that the arrow squares take, so
    // the scale text centres to their left: a 200x40 box keeps 180 pixels.
    if (nBox == 1) {
        area.setWidth(area.width() - area.height() / 2);
    }
    painter.setFont(layout.BoxFont());
    const QSize extent = CPanelText::Extent(painter, text);
    CPanelText::DrawAt(painter,
                       CPanelText::Centred(area.x(), area.y(), area.width(), area.height(), extent),
                       text);
}
