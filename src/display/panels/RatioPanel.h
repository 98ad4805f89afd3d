#pragma once

#include <string>

class CViewLayout;
class QPainter;

// Display modes 5 and 6: the reading of one channel divided by the other's, in large figures.
class CRatioPanel {
public:
    static constexpr const char* kTitle1Over2 = "Ratio Channe1 / Channel2";
    static constexpr const char* kTitle2Over1 = "Ratio Channe2 / Channel1";

    // The ratio with three decimals and its exponent ("2.000e-02"); "Out" when either reading
    // is out of range or the ratio is no finite number (a divisor of 0).
    static std::string RatioText(float fNumerator, float fDenominator, bool bOutOfRange);
    // The same for the readings of the two channels as they are now: channel 1 over channel 2,
    // or the other way round.
    static std::string ChannelsRatioText(bool b1Over2, bool bPortOpen);

    // Draws the ratio text in the middle of the pane, below the title.
    static void Draw(QPainter& painter, const CViewLayout& layout, const std::string& strText);
};
