/*
 * Tests CWebAddress. ForBrowser passes only well-formed http and https addresses, with their
 * letter case and escapes kept and trailing white space removed, and refuses everything else.
 * IsSafeRedirect allows a redirect that stays on the web, including an upgrade to https, but not
 * one from https to http or to any other scheme.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/WebAddress.h"

namespace {

TEST(WebAddressTest, WebPagesPassWithTheirTrailingLineEndsRemoved)
{
    // Each expected value equals its address with only the trailing spaces, tabs and line ends cut
    // off.
    const struct {
        std::string address;
        std::string expected;
    } cases[] = {
        {"https://example.invalid/notes", "https://example.invalid/notes"},
        {"HTTP://Example.invalid/a?b=c&d=%20", "HTTP://Example.invalid/a?b=c&d=%20"},
        {"http://example.invalid/notes\r\n", "http://example.invalid/notes"},
        {"https://example.invalid/ \t\r\n", "https://example.invalid/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWebAddress::ForBrowser(c.address), c.expected) << c.address;
    }
}

TEST(WebAddressTest, EverythingElseIsRefused)
{
    // Refused: empty text, a scheme with no host, other schemes, a single slash, and a leading
    // space. Also refused are an inner space, tab, quote, control character or DEL, and a CR LF
    // followed by a second address. The final entry uses a length of 26 so that the NUL after the
    // 24-byte address and the "x" both stay in the text.
    const std::string refused[] = {
        "",
        "\r\n",
        "http://",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "/usr/bin/xterm",
        "ftp://example.invalid/",
        "http:/example.invalid/",
        " https://example.invalid/",
        "https://example.invalid/a b",
        "https://example.invalid/a\tb",
        "https://example.invalid/\"--new-window",
        "https://example.invalid/\x01",
        "https://example.invalid/\x7f",
        "https://example.invalid/\r\nfile:///etc/passwd",
        std::string("https://example.invalid/\0x", 26),
    };
    for (const std::string& address : refused) {
        EXPECT_EQ(CWebAddress::ForBrowser(address), std::nullopt) << address;
    }
}

TEST(WebAddressTest, RedirectsNeverLeaveEncryptionOrTheWeb)
{
    // Scheme case does not matter: upper-case HTTPS to HTTP is refused just as lower case is, and
    // mixed-case https to https passes.
    const struct {
        std::string from;
        std::string to;
        bool bSafe;
    } cases[] = {
        {"http://a.invalid/v.txt", "http://b.invalid/v.txt", true},
        {"http://a.invalid/v.txt", "https://b.invalid/v.txt", true},
        {"https://a.invalid/v.txt", "https://b.invalid/v.txt", true},
        {"HTTPS://a.invalid/v.txt", "hTTpS://b.invalid/v.txt", true},
        {"https://a.invalid/v.txt", "http://b.invalid/v.txt", false},
        {"HTTPS://a.invalid/v.txt", "HTTP://a.invalid/v.txt", false},
        {"https://a.invalid/v.txt", "ftp://b.invalid/v.txt", false},
        {"http://a.invalid/v.txt", "file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWebAddress::IsSafeRedirect(c.from, c.to), c.bSafe) << c.from << " -> " << c.to;
    }
}

}  // namespace
