#pragma once

#include <string>
#include <vector>

#include "display/panels/StatisticsSnapshot.h"

class CViewLayout;
class QPainter;

// Display mode 1: one channel's statistics, a label and a value per line. Energy readings
// show ten lines ending with the pulse rate and the average power; power readings seven
// lines and the seconds into the current sample period.
class CStatisticsPanel {
public:
    // How a line's value is printed.
    enum EKind {
        Frequency = 0,  // "12.5 Hz"
        Quantity = 1,   // in the channel's unit, with its prefix
        Count = 2,      // a whole number
        Percent = 3,    // "0.5000 %"
        Power = 4,      // in watts, with its prefix
    };

    struct SLine {
        const char* pszLabel;
        float fValue;
        EKind eKind;
        bool bNoCheck;  // never "Out"
    };

    static std::vector<SLine> EnergyLines(const SStatisticsSnapshot& snapshot);
    static std::vector<SLine> PowerLines(const SStatisticsSnapshot& snapshot);

    // The value of a line. Unless bNoCheck is set, an out-of-range channel, a value beyond
    // the largest full scale or one that is not a number shows "Out".
    static std::string ValueText(float fValue, EKind eKind, bool bNoCheck, bool bOutOfRange,
                                 const std::string& strUnit);

    // Draws the lines below the title, blue while the user has paused them.
    static void Draw(QPainter& painter, const CViewLayout& layout, const std::vector<SLine>& lines,
                     bool bPowerMode, bool bPaused, bool bOutOfRange, const std::string& strUnit);
    // Draws the label at (x, y) and the value at (nValueX, y); returns the y of the next line.
    static int DrawStatisticLine(QPainter& painter, int x, int y, int nValueX, const SLine& line,
                                 bool bOutOfRange, const std::string& strUnit);
};
