// The privacy-policy button opens only a proper web page, and never without one.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "services/GDPR.hpp"

namespace {

class GDPRTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        saved = engine::Settings::Current();
        // Takes the place of the browser: the address is noted and reported as opened, so nothing
        // leaves the test.
        engine.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        gdpr = engine.CreateObject("Consent")->AddComponent<GDPR>();
    }
    void TearDown() override { engine::Settings::Current() = saved; }

    engine::Settings saved;
    engine::Engine engine;
    std::vector<std::string> opened;
    GDPR* gdpr = nullptr;
};

TEST_F(GDPRTest, OpensOnlyHttpsOrLocalPages) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://voltrex.example/privacy", true},
        {"https://voltrex.example/privacy?lang=en#top", true},
        {"http://localhost:8080/privacy", true},
        {"http://localhost", true},
        {"", false},
        {"http://voltrex.example/privacy", false},
        {"http://localhost.evil.example/", false},
        {"http://localhost@evil.example/", false},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/x y", false},
        {"https://a.example/\";rm -rf ~", false},
        {"https://a.example/$(reboot)|x", false},
        {"https://a.example/\nx", false},
        {"HTTPS://a.example/", false},
    };
    for (const auto& [url, opens] : cases) {
        opened.clear();
        engine::Settings::Current().privacyPolicyUrl = url;
        const size_t before = engine::Debug::LineCount();
        // The click goes through the operation's name, as a button would send it. The result is
        // true for refused addresses too, so it says nothing about whether a page was opened.
        EXPECT_TRUE(engine.CallOperation("GDPR.OnPrivacyPolicyClick"));
        EXPECT_EQ(opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        // The log must grow exactly when the address is refused, so a silent refusal and a
        // needless warning both fail.
        EXPECT_EQ(engine::Debug::LineCount() > before, !opens) << url;  // a refusal is logged
    }
}

TEST_F(GDPRTest, WithoutABrowserNothingHappens) {
    engine::Settings::Current().privacyPolicyUrl = "https://voltrex.example/privacy";
    // The address itself is a valid one, so the warning can only come from the missing opener.
    engine.openUrl = nullptr;
    const size_t before = engine::Debug::LineCount();
    gdpr->OnPrivacyPolicyClick();
    EXPECT_GT(engine::Debug::LineCount(), before);  // a warning, no crash
}

}  // namespace
