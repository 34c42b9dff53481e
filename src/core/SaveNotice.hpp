#pragma once
// The notice that progress cannot be saved (a read-only or full disk, a damaged data folder). It is
// shown once per run, the first time a save fails, as a banner over every screen for kShowSeconds of
// real time, in the game's language. It only informs: it catches no tap and pauses nothing, so the
// player plays on. The game keeps its state in memory and the previous save stays on disk; the run
// ends with an error if the last save fails too.
#include <string>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"

namespace engine {
class Text;
}

class SaveNotice final : public engine::Component {
public:
    static constexpr double kShowSeconds = 8.0;  // unscaled seconds on screen
    static constexpr const char* kObjectName = "SaveNotice";

    const char* TypeName() const override { return "SaveNotice"; }
    // When created: its time on screen starts.
    void Awake() override;
    // Every frame: follows the game's language and removes the banner once its time is up.
    void Update() override;

    engine::Ref<engine::Text> label;

    // The banner's text for a language code ("RU", otherwise English).
    static const char* TextFor(const std::string& language);
    // Builds the banner on its own canvas above every screen and the fade; kept across scene loads.
    static SaveNotice* Create(engine::Engine& e);

private:
    engine::Deadline shownEnd_;  // the end of its time on screen (unscaled time)
};
