/*
 * Covers which links may be opened and how an accepted one reaches an external program. The
 * headless opener just records accepted URLs, which makes it suitable for the acceptance table.
 * The system opener starts a process and returns before it ends, so its tests call WaitForOpeners
 * before looking at the outcome. Both refuse a bad URL before doing anything with it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessLinkOpener.h"
#include "engine/platform/SystemLinkOpener.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(LinkOpenerTest, AcceptsOnlyPlainHttpAndHttpsUrls) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The scheme may be in any letter case, and shell characters are allowed because the URL is
    // never parsed by a shell. Spaces, control characters, non-ASCII bytes and an empty host are
    // refused. The explicit length of 22 (20 characters, a NUL and an x) keeps the NUL from ending
    // the string. The last entry exceeds the limit by its 20-character prefix.
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/privacy?lang=en#top", true},
        {"HTTPS://Example.com/store", true},
        {"https://example.com/a;b$(id)`id`'q'\"d\"|x>y", true},
        {"", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n", false},
        {"https://example.com/\tx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com", false},
        {"https://example.com/" + std::string(LinkOpener::kMaxUrlLength, 'a'), false},
    };
    for (const Case& c : cases) {
        // A new opener for each case means the recorded list holds exactly one entry or none.
        HeadlessLinkOpener opener;
        EXPECT_EQ(opener.Open(c.url), c.accepted) << c.url;
        EXPECT_EQ(opener.Opened().size(), c.accepted ? 1u : 0u) << c.url;
        EXPECT_EQ(LinkOpener::RejectionReason(c.url).has_value(), !c.accepted) << c.url;
    }
}

TEST(LinkOpenerTest, RefusalIsLoggedWithoutTheUrl) {
    Debug::Reset();
    HeadlessLinkOpener opener;
    EXPECT_FALSE(opener.Open("ftp://secret-store-link.example"));
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_TRUE(Debug::Contains("Link not opened"));
    // A link can carry private details, so the log says that it was refused without quoting it.
    EXPECT_FALSE(Debug::Contains("secret-store-link"));
}

// Stands in for the desktop's link program with a small script that writes its argument count and
// first argument to files next to itself.
class SystemLinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Reset();
        // The process id and test name keep parallel runs apart, and anything left behind under
        // the same name is removed first.
        dir = fs::temp_directory_path() / ("kr_link_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        script = dir / "opener.sh";
        // Within the script $0 is its own path, giving opener.sh.count and opener.sh.arg. printf
        // adds no newline, so the contents can be compared exactly. The temporary stream closes at
        // the end of this statement, before the script can be run.
        std::ofstream(script)
            << "#!/bin/sh\nprintf '%s' \"$#\" > \"$0.count\"\nprintf '%s' \"$1\" > \"$0.arg\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file that does not exist reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    fs::path script;
};

TEST_F(SystemLinkOpenerTest, UrlArrivesAsOneVerbatimArgumentWithNoShell) {
    const fs::path injected = dir / "injected";
    // Each fragment would create the injected file if a shell ever interpreted the URL. ${IFS}
    // takes the place of a space, because a real space would have the URL refused before it got
    // that far.
    const std::string url = "https://example.com/p;touch${IFS}" + injected.string() + ";$(touch${IFS}" +
                            injected.string() + ")`touch${IFS}" + injected.string() + "`'\"&x=1|y";
    SystemLinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    EXPECT_TRUE(opener.WaitForOpeners());
    EXPECT_EQ(Read(fs::path(script.string() + ".count")), "1");
    EXPECT_EQ(Read(fs::path(script.string() + ".arg")), url);
    EXPECT_FALSE(fs::exists(injected));
    EXPECT_FALSE(Debug::Contains("example.com"));
}

TEST_F(SystemLinkOpenerTest, RefusedUrlStartsNothing) {
    SystemLinkOpener opener(script.string());
    EXPECT_FALSE(opener.Open("https://example.com/with space"));
    EXPECT_EQ(opener.RunningOpeners(), 0u);
    EXPECT_FALSE(fs::exists(script.string() + ".count"));
}

TEST_F(SystemLinkOpenerTest, OpenerThatCannotStartOrFailsIsReported) {
    SystemLinkOpener missing((dir / "no-such-opener").string());
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_TRUE(Debug::Contains("could not start"));

    SystemLinkOpener failing("false");  // found on PATH
    // Open reports only whether the program started, so it succeeds here; the exit status of 1
    // comes to light when the opener is waited for.
    ASSERT_TRUE(failing.Open("https://example.com"));
    EXPECT_FALSE(failing.WaitForOpeners());
    EXPECT_TRUE(Debug::Contains("failed with exit status 1"));

    SystemLinkOpener succeeding("true");
    ASSERT_TRUE(succeeding.Open("https://example.com"));
    EXPECT_TRUE(succeeding.WaitForOpeners());
}

}  // namespace
}  // namespace engine
