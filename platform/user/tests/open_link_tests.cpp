// Opening links: which texts are refused, and the program started for the
// others (recorded, never run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/open_link.h"

namespace platform {
namespace {

TEST(OpenLinkTest, OnlyWebAndMailLinksWithoutControlCharactersOpen) {
    struct Case {
        std::string link;
        bool opens;
    };
    const Case cases[] = {
        {"http://x.ru", true},
        {"https://x.ru/путь?a=1", true},
        {"HTTP://X.RU", true},
        {"mailto:a@b.ru", true},
        {"MailTo:a@b.ru", true},
        {"http://", false},
        {"x.ru", false},
        {"-x", false},
        {"--help http://x.ru", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://x.ru", false},
        {"http://x.ru\n-rm", false},
        {"http://x.ru\x1b[0m", false},
        {"http://x.ru\x7f", false},
        {"", false},
    };
    std::vector<std::vector<std::string>> started;
    SetProgramSpawner([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    for (const Case& c : cases) {
        started.clear();
        EXPECT_EQ(IsOpenableLink(c.link), c.opens) << c.link;
        EXPECT_EQ(OpenLink(c.link), c.opens) << c.link;
        if (c.opens) {
            // Ends the test unless exactly one start was recorded, because the next check reads
            // started[0].
            ASSERT_EQ(started.size(), 1u) << c.link;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.link}));
        } else {
            EXPECT_TRUE(started.empty()) << c.link;
        }
    }
    // The spawner holds a reference to the local vector, so it is removed before that vector goes
    // away.
    SetProgramSpawner(nullptr);
}

TEST(OpenLinkTest, AProgramThatDoesNotStartIsReported) {
    SetProgramSpawner([](const std::vector<std::string>&) { return false; });
    // The test above accepts this same link, so the false comes from the spawner's result.
    EXPECT_FALSE(OpenLink("http://x.ru"));
    SetProgramSpawner(nullptr);
}

}  // namespace
}  // namespace platform
