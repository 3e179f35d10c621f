// App services: which links may be opened, and the system language with its override.
#include "platform/app/App.h"

#include <vector>

#include <gtest/gtest.h>

#include "ScopedEnv.h"

namespace engine {
namespace {

// Covers which links the app service accepts and how it derives a two-letter language code from
// the locale or an override. The service runs headless and reports through a callback into a list,
// so accepting or refusing a link shows as a return value, a remembered address and one message.
// Language tests set environment variables first, then query the same service.
class AppTest : public ::testing::Test {
protected:
    AppTest() : app([this](const std::string& line) { lines.push_back(line); }) { app.SetHeadless(true); }

    // Declared before app, whose callback writes into it, so it is built first and destroyed last.
    std::vector<std::string> lines;
    App app;
};

TEST_F(AppTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/help?page=2#top", true},
        {"market://details?id=com.example.game", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"example.com/help", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:/example.com", false},
        {" https://example.com", false},
        {"https://example.com/\n--flag", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        lines.clear();
        const std::string before = "https://before.example";
        // A known accepted link goes first, so a refused one can be seen to leave the remembered
        // address unchanged.
        ASSERT_TRUE(app.OpenURL(before));

        // Drops the message from the link above, so the count of one below belongs to the case
        // alone.
        lines.clear();
        EXPECT_EQ(app.OpenURL(c.url), c.accepted);
        EXPECT_EQ(app.LastRequestedUrl(), c.accepted ? std::string(c.url) : before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.accepted ? "headless" : "refused"), std::string::npos) << lines[0];
    }
}

TEST_F(AppTest, LanguageComesFromTheSystemUnlessOverridden) {
    // LANGUAGE can take priority over LANG in gettext's rules, so the machine's own value is
    // blanked.
    test::ScopedEnv language("LANGUAGE", "");
    {
        test::ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(app.LanguageCode(), "ja");
        EXPECT_EQ(app.Language(), SystemLanguage::Japanese);

        app.SetLanguageOverride("en-US");
        EXPECT_EQ(app.LanguageCode(), "en");
        EXPECT_EQ(app.Language(), SystemLanguage::English);
    }
    test::ScopedEnv lang("LANG", "C");
    // LANG is C here, which gives no language, so Japanese can only come from the override; upper
    // case is accepted.
    app.SetLanguageOverride("JA");
    EXPECT_EQ(app.Language(), SystemLanguage::Japanese);
    // An empty override hands the choice back to LANG, and C yields an empty code.
    app.SetLanguageOverride("");
    EXPECT_EQ(app.LanguageCode(), "");
}

TEST(App, LanguageOfLocaleTakesTheTwoLetterHead) {
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {"ja", "ja"}, {"ja-JP", "ja"}, {"ja_JP.UTF-8", "ja"}, {"EN_gb@euro", "en"},
        {"C", ""},    {"POSIX", ""},   {"", ""},             {"j1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::LanguageOfLocale(c.locale), c.code) << c.locale;
    }
}

TEST(App, ThisMachineIsDesktopLinux) {
    EXPECT_EQ(App::PlatformName(), "Linux");
    EXPECT_TRUE(App::IsDesktop());
}

}  // namespace
}  // namespace engine
