#include "link/UnitCommands.h"

#include <gtest/gtest.h>

namespace {

struct SCommandCase {
    std::string text;
    const char* expected;
};

TEST(UnitCommands, TextsAreExactAndUnterminated)
{
    using namespace UnitCommands;
    const SCommandCase cases[] = {
        {kVersion, "*VER"},
        {kReset, "*RST"},
        {ReadStatus(1), "*ST1"},
        {ReadStatus(2), "*ST2"},
        {ReadConnector(1), "*CM1"},
        {StartStream(1), "*CA1"},
        {StopStream(2), "*CS2"},
        {ScaleUp(1), "*SU1"},
        {ScaleDown(2), "*SD2"},
        {EnergyMode(1, 1), "*EM11"},
        {EnergyMode(2, 0), "*EM20"},
        {Scale(1, 5), "*SC105"},
        {Scale(2, 41), "*SC241"},
        {Scale(1, 0), "*SC100"},
        {Wavelength(2, 1064), "*PW201064"},
        {Wavelength(1, 10600), "*PW110600"},
        {Wavelength(1, 0), "*PW100000"},
        {ExternalTrigger(1, 1), "*ET11"},
        {Anticipation(2, 0), "*AN20"},
        {Attenuator(1, 1), "*AT11"},
        // Below 10 % the unit wants a leading zero, decided on the unrounded percentage.
        {TriggerLevel(1, 102), "*TL105.0"},  // 4.98 %
        {TriggerLevel(1, 0), "*TL100.0"},
        {TriggerLevel(1, 204), "*TL1010.0"},  // 9.96 %: rounds up, keeps the zero
        {TriggerLevel(2, 205), "*TL210.0"},   // 10.01 %
        {TriggerLevel(1, 1024), "*TL150.0"},
        {TriggerLevel(1, 2048), "*TL1100.0"},
        {TriggerLevel(2, 65535), "*TL23200.0"},
    };
    for (const SCommandCase& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
