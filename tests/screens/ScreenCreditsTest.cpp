// The credits panel: the six-digit lock against the settings file's access code (none built in),
// the developer mode it opens, the links that only click, and closing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PanelFixture.hpp"
#include "engine/Settings.hpp"

namespace {

using panel_test::PanelTest;

// Gives every test a known access code and puts the settings back afterwards. The settings are
// shared by the whole process, so a code left behind would leak into other tests.
class ScreenCreditsTest : public PanelTest {
protected:
    // The whole settings object is copied before the code is changed, so TearDown can restore
    // everything with one assignment, including the other codes some tests set.
    void SetUp() override {
        PanelTest::SetUp();
        saved = engine::Settings::Current();
        engine::Settings::Current().devAccessCode = "120003";
    }
    void TearDown() override { engine::Settings::Current() = saved; }

    // Dials the combination digit by digit from 000000, as a player taps the digits.
    void Dial(const std::string& digits) {
        // Clicks digit i as many times as its value, so "120003" gives 1, 2 and 3 clicks on digits
        // 0, 1 and 5 and none on the rest. Clicks add to what is there, so the lock must be at
        // zero first.
        for (int i = 0; i < static_cast<int>(digits.size()); ++i)
            for (int k = 0; k < digits[static_cast<size_t>(i)] - '0'; ++k) credits->ClickBtn(i);
    }
    // Reads the labels rather than `numbersArr`, so a digit that changes without being redrawn is
    // caught. Declaring this name hides the base's Shown for objects, which the using declaration
    // below brings back.
    std::string Shown() const {
        std::string s;
        for (const auto* t : {&credits->txt_1, &credits->txt_2, &credits->txt_3, &credits->txt_4,
                              &credits->txt_5, &credits->txt_6})
            s += (*t)->text;
        return s;
    }
    // Needs the settings to hold 120003. Init comes first because it zeroes the digits that Dial
    // counts from. A failed assertion ends only this helper, not the test that called it.
    void Unlock() {
        credits->Init();
        Dial("120003");
        credits->CheckPassword();
        ASSERT_TRUE(gm->isSecret);
    }
    using PanelTest::Shown;

    engine::Settings saved;
};

TEST_F(ScreenCreditsTest, TenPressesOfADigitBringItBackAndNineWrapsToZero) {
    credits->Init();
    for (int id = 0; id < ScreenCredits::kDigits; ++id) {
        for (int press = 1; press <= 10; ++press) {
            credits->ClickBtn(id);
            // The tenth press gives 10 % 10 = 0, so the digit goes from 9 back to 0 and the loop
            // leaves the lock as it found it.
            EXPECT_EQ(credits->numbersArr[static_cast<size_t>(id)], press % 10) << id;
        }
    }
    EXPECT_EQ(Shown(), "000000");
    // Digits are numbered from 0 at the left, so number 2 is the third one shown.
    credits->ClickBtn(2);
    EXPECT_EQ(Shown(), "001000");
    credits->ClickBtn(6);  // no such digit
    credits->ClickBtn(-1);
    EXPECT_EQ(Shown(), "001000");
}

TEST_F(ScreenCreditsTest, TheRightCodeOpensTheDeveloperModeAndAWrongOneClearsEveryDigit) {
    credits->Init();
    EXPECT_TRUE(Shown(credits->password));
    EXPECT_FALSE(Shown(credits->secretField));
    Dial("120004");  // the last digit is wrong
    EXPECT_EQ(Shown(), "120004");
    credits->CheckPassword();
    EXPECT_EQ(Shown(), "000000");
    EXPECT_FALSE(gm->isSecret);

    // No Init is needed before dialling again, because the failed check has put all the digits
    // back to zero.
    Dial("120003");
    credits->CheckPassword();
    EXPECT_TRUE(gm->isSecret);
    EXPECT_TRUE(Shown(credits->secretField));
    EXPECT_FALSE(Shown(credits->password));
}

TEST_F(ScreenCreditsTest, WithoutAValidCodeInTheSettingsTheLockNeverOpens) {
    // These are empty, too short, too long, or hold a letter or a space. The last one looks like
    // six digits but is made of full-width characters, which are not the plain 0 to 9. Only
    // "000000" is a valid code.
    for (const char* code : {"", "000000", "12000", "1200034", "12a003", " 12003", "１２０００３"}) {
        SCOPED_TRACE(code);
        engine::Settings::Current().devAccessCode = code;
        // Two combinations are tried on each code: the zeros an untouched lock shows, and the
        // digits that several of the bad codes resemble.
        for (const char* dial : {"000000", "120003"}) {
            credits->Init();
            Dial(dial);
            credits->CheckPassword();
            if (std::string(code) == "000000" && std::string(dial) == "000000") {
                EXPECT_TRUE(gm->isSecret);  // a six-digit code of zeros is a code like any other
                // The mode outlasts a new Init, so it is switched off by hand; otherwise the next
                // combination would start with the lock already open.
                gm->isSecret = false;
                continue;
            }
            EXPECT_FALSE(gm->isSecret) << dial;
            EXPECT_EQ(Shown(), "000000");
        }
    }
}

TEST_F(ScreenCreditsTest, TheAccessCodeIsSixDecimalDigits) {
    // The code is taken digit by digit, not as a number, so the leading 0 is kept.
    EXPECT_EQ(ScreenCredits::AccessCode("042917"), (std::array<int, 6>{0, 4, 2, 9, 1, 7}));
    // "-42917" and "04 917" have the right length and still fail, so each character has to be a
    // digit.
    for (const char* bad : {"", "42917", "0429170", "04291x", "-42917", "04 917"})
        EXPECT_EQ(ScreenCredits::AccessCode(bad), std::nullopt) << bad;
}

TEST_F(ScreenCreditsTest, TheCodeIsNeverWrittenToTheLog) {
    const size_t mark = engine::Debug::LineCount();
    // The code is unusable because of its last letter, and the search is for its first five
    // digits, so quoting even that part of it in a log line would be caught.
    engine::Settings::Current().devAccessCode = "98765x";
    credits->Init();
    credits->CheckPassword();
    // Only the lines added since the mark are read, which keeps output from before the test out of
    // the search.
    for (const std::string& line : engine::Debug::LastLines(engine::Debug::LineCount() - mark))
        EXPECT_EQ(line.find("98765"), std::string::npos) << line;
}

TEST_F(ScreenCreditsTest, OpeningAlwaysStartsTheLockAtZeroOrTheDeveloperPanelOnceOpen) {
    credits->Init();
    // The digits are left at 7 and the panel is closed without a check, so the zeros seen after
    // reopening must come from Init.
    Dial("777777");
    credits->Close();
    credits->Init();
    EXPECT_EQ(Shown(), "000000");

    Unlock();
    credits->Init();
    EXPECT_TRUE(Shown(credits->secretField));
    EXPECT_FALSE(Shown(credits->password));
}

TEST_F(ScreenCreditsTest, TheDeveloperButtonsSetGodModeScrapAndABoxSilently) {
    gm->scrap = 123456;
    // The three buttons are called directly while the lock is shut, so they have to check the mode
    // themselves and cannot rely on their panel being hidden.
    credits->AddScrap();  // locked: nothing
    credits->ChangeGod();
    credits->AddBox();
    EXPECT_EQ(gm->scrap, 123456);
    EXPECT_FALSE(gm->isGod);
    EXPECT_EQ(gm->box, 0);

    Unlock();
    MarkSounds();
    EXPECT_TRUE(Shown(credits->iconNo));
    EXPECT_FALSE(Shown(credits->iconYes));
    credits->ChangeGod();
    EXPECT_TRUE(gm->isGod);
    EXPECT_TRUE(Shown(credits->iconYes));
    EXPECT_FALSE(Shown(credits->iconNo));
    credits->ChangeGod();
    EXPECT_FALSE(gm->isGod);
    EXPECT_TRUE(Shown(credits->iconNo));

    credits->AddScrap();
    EXPECT_EQ(gm->scrap, 99999);                   // set, even when more was in hand
    EXPECT_FALSE(engine.prefs().HasKey("scrap"));  // not saved until the next save
    credits->AddBox();
    EXPECT_EQ(gm->box, 1);
    EXPECT_EQ(Sounds(25), 0);
    EXPECT_EQ(Sounds(12), 0);
}

TEST_F(ScreenCreditsTest, TheLinksOnlyClick) {
    credits->Init();
    MarkSounds();
    bool opened = false;
    engine.openUrl = [&opened](const std::string&) { return opened = true; };
    credits->Open_Rate();
    credits->Open_More();
    credits->Open_private();
    credits->Open_Store();
    EXPECT_EQ(Sounds(25), 4);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(engine.SceneLoadPending());
}

TEST_F(ScreenCreditsTest, ClosingHidesThePanelOrReloadsTheMapOnceTheDeveloperModeIsOpen) {
    credits->Init();
    MarkSounds();
    // While the lock is shut, closing is local: the panel is hidden, sound 12 plays and no scene
    // is asked for.
    credits->Close();
    EXPECT_FALSE(Shown(credits->panel));
    EXPECT_EQ(gm->sceenName, "");
    EXPECT_EQ(Sounds(12), 1);

    Unlock();
    credits->Close();
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    // 0.05 s is half of the fade, so the old scene must still be there; after 0.15 s in all the
    // map has taken over.
    engine.RunFor(0.05);
    EXPECT_EQ(engine.ActiveScene(), "");  // still fading out of the panel's scene
    engine.RunFor(0.1);                   // a fade of 0.1 s
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(ScreenCreditsTest, ThePublisherLineSpeaksTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* line;
    };
    // The rows share one panel and run in this order, so "DE" comes right after "RU" and is
    // expected to read the same.
    for (const Case& c : {Case{"EN", "Brought to you by"}, Case{"RU", "Игра предоставлена"},
                          Case{"DE", "Игра предоставлена"}}) {
        gm->language = c.language;
        credits->Init();
        EXPECT_EQ(credits->gameTxt->text, c.line) << c.language;
    }
}

}  // namespace
