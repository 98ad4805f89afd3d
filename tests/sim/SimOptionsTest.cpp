/*
 * Checks that CSimOptions::Parse turns argument lists into a simulator configuration. Head options
 * take effect whatever their position. Mode, fault, drop-out and link flags land in the right
 * fields, and unusable values throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "sim/SimOptions.h"

using kelvra::CSimOptions;
using kelvra::EReplyFault;
using kelvra::EStreamMode;

namespace {

TEST(SimOptions, HeadsComeFirstWhateverTheOrder)
{
    // "--power2" comes before "--head2", yet the power given survives. Setting the head therefore
    // does not overwrite signal options given earlier.
    const CSimOptions options =
        CSimOptions::Parse({"--power2", "0.5", "--head2", "3005", "--head1", "0", "--noise", "0"});
    EXPECT_EQ(options.m_config.m_inputs[0].m_head.m_nType, 0);
    EXPECT_EQ(options.m_config.m_inputs[1].m_head.m_nType, 3005);
    EXPECT_EQ(options.m_config.m_inputs[1].m_signal.m_dPowerW, 0.5);
    EXPECT_EQ(options.m_config.m_inputs[1].m_signal.m_dNoise, 0.0);
}

TEST(SimOptions, SetsModesAndFaults)
{
    const CSimOptions options = CSimOptions::Parse(
        {"--flood", "--bad-pairs", "7", "--no-status", "2", "--short-connector", "1",
         "--status-index8", "1", "--hang-up-after", "5000", "--over-rate", "1.5", "--verbose"});
    const auto& faults = options.m_config.m_faults;
    EXPECT_EQ(options.m_config.m_eMode, EStreamMode::Flood);
    EXPECT_EQ(faults.m_nBadPairEvery, 7);
    EXPECT_EQ(faults.m_statusReply[1], EReplyFault::Missing);
    EXPECT_EQ(faults.m_connectorReply[0], EReplyFault::Short);
    EXPECT_TRUE(faults.m_statusIndex8[0]);
    EXPECT_EQ(faults.m_nHangUpAfterBytes, 5000u);
    EXPECT_EQ(faults.m_dRateFactor, 1.5);
    EXPECT_TRUE(options.m_bVerbose);
}

TEST(SimOptions, SetsTheDropOutAndTheStableLink)
{
    const CSimOptions options = CSimOptions::Parse(
        {"--drop-out-after", "9000", "--drop-out-for", "2.5", "--stable-link", "/tmp/kelvra"});
    EXPECT_EQ(options.m_config.m_faults.m_nDropOutAfterBytes, 9000u);
    EXPECT_EQ(options.m_config.m_faults.m_dDropOutSeconds, 2.5);
    EXPECT_EQ(options.m_config.m_strStableLink, "/tmp/kelvra");
}

TEST(SimOptions, RejectsWhatItCannotUse)
{
    // Refused: head type 7, input 3, a negative power, a non-numeric rate, a flag missing its
    // value, an unknown option and a zero drop-out time.
    const std::vector<std::vector<std::string>> cases = {
        {"--head1", "7"},     {"--head3", "2"}, {"--power1", "-1"}, {"--rate2", "x"},
        {"--no-status", "3"}, {"--bad-pairs"},  {"--louder"},       {"--drop-out-for", "0"},
    };
    for (const auto& args : cases) {
        EXPECT_THROW(CSimOptions::Parse(args), std::invalid_argument) << args[0];
    }
}

}  // namespace
