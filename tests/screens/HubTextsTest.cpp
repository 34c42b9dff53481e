// Every text the hub screens show is in the player's language: in Russian no Latin word is left, in
// English no Cyrillic one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.hpp"
#include "engine/TextCodec.hpp"

namespace {

using hub_test::HubTest;

struct Label {
    std::string where;  // the object's name
    std::string text;   // as the player reads it
};

bool HasLatinLetter(const std::u32string& s) {
    for (char32_t c : s)
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    return false;
}

bool HasCyrillic(const std::u32string& s) {
    for (char32_t c : s)
        if (c >= 0x400 && c <= 0x4FF) return true;
    return false;
}

class HubTextsTest : public HubTest {
protected:
    // Every text of the scene, shown or not; the single instances' own (kept across scenes) aside.
    std::vector<Label> SceneLabels() const {
        std::vector<Label> out;
        for (const auto& o : engine.objects()) {
            if (o->isPersistent() || o->isDestroying()) continue;
            for (const engine::Text* t : o->GetComponents<engine::Text>())
                if (!t->text.empty()) out.push_back({o->name, engine::DecodeGameText(t->text)});
        }
        return out;
    }
    void ExpectLanguage(const std::string& language, const std::string& scene) const {
        const std::vector<Label> labels = SceneLabels();
        EXPECT_FALSE(labels.empty()) << scene;
        for (const Label& l : labels) {
            const std::u32string s = engine::Utf8ToU32(l.text);
            if (language == "RU")
                EXPECT_FALSE(HasLatinLetter(s)) << scene << ": " << l.where << " reads \"" << l.text << "\"";
            else
                EXPECT_FALSE(HasCyrillic(s)) << scene << ": " << l.where << " reads \"" << l.text << "\"";
        }
    }
};

TEST_F(HubTextsTest, EveryLabelOfTheHubScreensIsInThePlayersLanguage) {
    for (const char* language : {"EN", "RU"}) {
        gm->language = language;
        gm->curStage = 6;
        gm->weapon_id = 19;
        gm->spell_levels_arr = {19, 3, 0, 0, 0, 0, 0, 0, 0, 0};

        Open("Intro");
        engine.RunFor(9.5);  // the button reads "Continue"
        ExpectLanguage(language, "Intro");

        gm->box = 1;
        Open("Map");
        engine.CallOperation("ScreenSettings.Init");
        engine.CallOperation("ScreenCredits.Init");
        ExpectLanguage(language, "Map");

        Open("Upgrade");
        ExpectLanguage(language, "Upgrade");

        Open("Boxes");
        ExpectLanguage(language, "Boxes with a box");
        gm->box = 0;
        Open("Boxes");
        ExpectLanguage(language, "Boxes without a box");
    }
}

}  // namespace
