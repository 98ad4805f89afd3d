#include "channel/HeadType.h"

#include <gtest/gtest.h>

// The codes a channel meets: the six heads the program reads, the two energy heads of the
// 1003/1004 family it cannot read, an empty input and codes it does not know.

TEST(HeadTypeTest, WhatEachHeadHas)
{
    const struct {
        int32_t nType;
        bool bSupported;
        bool bThermal;
        bool bEnergyHead;
        bool bReadsPower;
        bool bAttenuator;
        bool bAttenuatorCalibration;
        bool bOwnTable;
        bool bBroadband;
    } cases[] = {
        // clang-format off
        //       read   therm  energy power  atten  attcal table  broad
        {2,      true,  true,  false, true,  false, false, false, true},
        {3,      true,  true,  false, true,  false, false, false, false},
        {1003,   true,  false, true,  false, false, false, false, false},
        {1004,   true,  false, true,  false, true,  false, false, false},
        {3004,   true,  false, true,  false, false, false, true,  false},
        {3005,   true,  false, false, true,  true,  true,  true,  false},
        {1001,   false, false, true,  false, false, false, false, false},
        {1002,   false, false, true,  false, false, false, false, false},
        {0,      false, false, false, false, false, false, false, false},
        {1005,   false, false, false, false, false, false, false, false},
        {3006,   false, false, false, false, false, false, false, false},
        {0x10BBD, false, false, false, false, false, false, false, false},  // 3005 in the low word
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeadType::IsSupported(c.nType), c.bSupported) << c.nType;
        EXPECT_EQ(HeadType::IsThermal(c.nType), c.bThermal) << c.nType;
        EXPECT_EQ(HeadType::IsEnergyHead(c.nType), c.bEnergyHead) << c.nType;
        EXPECT_EQ(HeadType::ReadsPower(c.nType), c.bReadsPower) << c.nType;
        EXPECT_EQ(HeadType::HasAttenuator(c.nType), c.bAttenuator) << c.nType;
        EXPECT_EQ(HeadType::HasAttenuatorCalibration(c.nType), c.bAttenuatorCalibration) << c.nType;
        EXPECT_EQ(HeadType::HasOwnWavelengthTable(c.nType), c.bOwnTable) << c.nType;
        EXPECT_EQ(HeadType::IsBroadband(c.nType), c.bBroadband) << c.nType;
    }
}

// The sample path converts only what it can read; the panes go by what the head is, so an
// energy head the program cannot read is in the panes' energy mode without taking the energy
// path; and an unknown head is in neither of the panes' modes.
TEST(HeadTypeTest, EnergyAndPowerAsSamplesAndPanesSeeThem)
{
    const struct {
        int32_t nType;
        bool bEnergyMode;
        bool bEnergyPath;
        bool bPaneEnergy;
        bool bPanePower;
    } cases[] = {
        {2, false, false, false, true},    {2, true, true, true, false},
        {3, false, false, false, true},    {3, true, true, true, false},
        {1003, false, true, true, false},  {1004, true, true, true, false},
        {3004, false, true, true, false},  {3005, true, false, false, true},
        {1001, false, false, true, false}, {1002, true, false, true, false},
        {0, false, false, false, false},   {0, true, false, false, false},
        {77, true, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeadType::IsEnergyPath(c.nType, c.bEnergyMode), c.bEnergyPath)
            << c.nType << "/" << c.bEnergyMode;
        EXPECT_EQ(HeadType::IsEnergyMode(c.nType, c.bEnergyMode), c.bPaneEnergy)
            << c.nType << "/" << c.bEnergyMode;
        EXPECT_EQ(HeadType::IsPowerMode(c.nType, c.bEnergyMode), c.bPanePower)
            << c.nType << "/" << c.bEnergyMode;
    }
}
