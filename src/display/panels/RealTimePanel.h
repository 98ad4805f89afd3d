#pragma once

#include <string>

#include "display/panels/ChannelReading.h"

class CViewLayout;
class QPainter;
class QString;

// Display mode 0: the reading in large figures in the middle of the pane with its unit low
// beside it, and three boxes along the bottom: the full scale (with arrows to step it), the
// zero offset and the wavelength.
class CRealTimePanel {
public:
    // The reading split into number and unit prefix, in the channel's scale or the next one
    // up that holds it; "Out" (unit text left as it was) while the channel is out of range.
    // A channel not in use reads 0.
    static void FormatCurrentValue(const SChannelReading& reading, const std::string& strUnit,
                                   std::string& strValue, std::string& strUnitText);
    // The number and the unit as the panel shows them ("12.300 " and "mW").
    static void ValueTexts(const SChannelReading& reading, const std::string& strUnit,
                           std::string& strValue, std::string& strUnitText);

    // Box 1: the full scale of the channel's range with the unit ("30.0 mW").
    static std::string ScaleText(int nScale, const std::string& strUnit);
    // Box 2: the zero offset of a power reading; empty for an energy reading.
    static std::string OffsetText(bool bPowerMode, float fZeroOffset, const std::string& strUnit);
    // Box 3: the wavelength within the range any head is calibrated for, else "N/A".
    static std::string WavelengthText(int nWavelength);

    // Draws the panel below the title. The arrows show only where a step is possible and
    // nothing is being recorded.
    static void Draw(QPainter& painter, const CViewLayout& layout, const SChannelReading& reading,
                     const std::string& strUnit, bool bAcquiring);
    // Centres a text in box 1 (beside its arrows), 2 or 3, in the box font.
    static void DrawBoxText(QPainter& painter, const CViewLayout& layout, int nBox,
                            const QString& text);

private:
    static void DrawValue(QPainter& painter, const CViewLayout& layout,
                          const SChannelReading& reading, const std::string& strUnit);
    static void DrawArrows(QPainter& painter, const CViewLayout& layout,
                           const SChannelReading& reading, bool bAcquiring);
};
