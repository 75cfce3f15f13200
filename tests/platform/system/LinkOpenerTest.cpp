// The checked opener of help-page links: which addresses reach the backend, unchanged, and
// what the caller hears when one is refused or the backend says no.
#include "platform/system/LinkOpener.h"
#include "platform/system/SystemServices.h"

#include <gtest/gtest.h>

namespace zentyr::system {
namespace {

TEST(LinkOpenerTest, OnlyWebFileTransferAndPlainMailAddressesReachTheBackend)
{
    const struct {
        const char* name;
        const char* link;
        bool opened;
    } rows[] = {
        {"https", "https://example.org/a", true},
        {"http in capitals", "HTTP://example.org", true},
        {"ftp", "ftp://example.org/f", true},
        {"mail", "mailto:help@example.org", true},
        {"mail in capitals", "MAILTO:help@example.org", true},
        {"a local file asking for a web address", "file:///x.html?u=http://y", false},
        {"a local file", "file:///etc/passwd", false},
        {"a relative page", "page2.htm", false},
        {"a relative page mentioning mail", "page2.htm?x=mailto:a", false},
        {"an anchor", "#anchor", false},
        {"javascript", "javascript:alert('http://x')", false},
        {"data", "data:text/html,<p>https://x</p>", false},
        {"ftp without a host", "ftp:///f", false},
        {"sftp", "sftp://example.org/f", false},
        {"mail with an attachment", "mailto:help@example.org?attach=/etc/passwd", false},
        {"mail without an address", "mailto:", false},
        {"blank inside", "https://example.org/a b", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new opener for each row, so its list holds the outcome of this link alone: one entry
        // or none.
        RecordingLinkOpener opener;
        const base::Status status = opener.open(row.link);
        EXPECT_EQ(bool(status), row.opened);
        // The check on its own has to give the same answer as the opener, for accepted and refused
        // links alike.
        EXPECT_EQ(bool(checkExternalLink(row.link)), row.opened);
        // An ASSERT, because the next step reads the first entry and must not do so on an empty
        // list.
        ASSERT_EQ(opener.opened.size(), row.opened ? 1u : 0u);
        if (row.opened)
            EXPECT_EQ(opener.opened[0], QUrl(row.link, QUrl::StrictMode)) << "handed over as written";
        else
            EXPECT_EQ(status.code(), static_cast<int>(SystemError::RefusedLink));
    }
}

TEST(LinkOpenerTest, ABackendThatSaysNoIsAFailureNotASuccess)
{
    RecordingLinkOpener opener;
    // The address itself is acceptable, so the failure can only come from the backend's answer.
    opener.answer = false;
    const base::Status status = opener.open("https://example.org");
    // Failed, not RefusedLink: a caller can tell a backend that could not open the link from an
    // address that was turned down.
    EXPECT_EQ(status.code(), static_cast<int>(SystemError::Failed));
    // The single entry shows that the backend was asked before the call failed.
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(LinkOpenerTest, TheWebCheckStillRefusesFileTransferAndMail)
{
    // Both of these addresses pass checkExternalLink() in the table above; the web check is the
    // narrower of the two and takes neither.
    EXPECT_FALSE(checkWebLink("ftp://example.org/f"));
    EXPECT_FALSE(checkWebLink("mailto:help@example.org"));
    EXPECT_TRUE(checkWebLink("https://example.org"));
}

}  // namespace
}  // namespace zentyr::system
