/*
 * Checks that CStablePortLink::Find returns the by-id link that leads to a port, against a private
 * /dev tree in a temporary folder. The fixture builds four empty files as device nodes and
 * relative symlinks in serial/by-id, then removes the whole tree when destroyed. A port named by
 * its own link gets that link back. A node reached only by the pci-serial link, an unlinked node,
 * a missing node and a missing by-id folder all give an empty string.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "link/StablePortLink.h"

namespace {

namespace fs = std::filesystem;

// A /dev of its own: device nodes stand in as plain files, the by-id folder links to them as
// udev links to adapters.
class StablePortLinkTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at once from sharing one
    // tree.
    StablePortLinkTest()
        : m_dev(fs::path(::testing::TempDir()) / ("stable-link-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_dev / "serial" / "by-id");
        for (const char* pszNode : {"ttyUSB1", "ttyACM0", "ttyS0", "ttyUSB7"}) {
            std::ofstream(m_dev / pszNode).put('\0');
        }
        // The by-id folder sits two levels below m_dev, so "../../ttyUSB1" resolves to
        // m_dev/ttyUSB1.
        Link("usb-Kelvra_Unit_ZX0042-if00-port0", "../../ttyUSB1");
        Link("usb-Kelvra_Unit_ZX0043-if00", "../../ttyACM0");
        Link("pci-serial", "../../ttyS0");
    }
    ~StablePortLinkTest() override { fs::remove_all(m_dev); }

    void Link(const std::string& strName, const std::string& strTarget)
    {
        fs::create_symlink(strTarget, ById() / strName);
    }
    fs::path ById() const { return m_dev / "serial" / "by-id"; }
    std::string Find(const fs::path& port) const
    {
        return CStablePortLink::Find(port.string(), ById().string());
    }

    fs::path m_dev;
};

TEST_F(StablePortLinkTest, UsbAdaptersAreFoundByTheLinkThatLeadsToThem)
{
    const std::string strUsb = (ById() / "usb-Kelvra_Unit_ZX0042-if00-port0").string();
    EXPECT_EQ(Find(m_dev / "ttyUSB1"), strUsb);
    EXPECT_EQ(Find(m_dev / "ttyACM0"), (ById() / "usb-Kelvra_Unit_ZX0043-if00").string());
    EXPECT_EQ(Find(strUsb), strUsb) << "a port named by its link keeps it";
}

TEST_F(StablePortLinkTest, OtherPortsHaveNone)
{
    EXPECT_EQ(Find(m_dev / "ttyS0"), "") << "not a USB adapter, whatever links to it";
    EXPECT_EQ(Find(m_dev / "ttyUSB7"), "") << "no link leads to it";
    EXPECT_EQ(Find(m_dev / "ttyUSB9"), "") << "no such device";
    EXPECT_EQ(CStablePortLink::Find((m_dev / "ttyUSB1").string(), (m_dev / "none").string()), "");
}

}  // namespace
