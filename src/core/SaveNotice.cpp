#include "core/SaveNotice.hpp"

#include "core/GameManager.hpp"
#include "engine/UI.hpp"

namespace {

constexpr int kSaveNoticeCanvasOrder =
    1050;  // above the screens, the info pop-up and the fade; below the FPS label
constexpr float kBannerWidth = 1200, kBannerHeight = 130;  // reference units
constexpr float kBannerTop = -24;                          // reference units below the top edge
constexpr int kSaveNoticeFontSize = 38;                    // reference units

constexpr const char* kTextEn =
    "Progress cannot be saved.\nCheck the free disk space and the game's data folder.";
constexpr const char* kTextRu =
    "Прогресс не удаётся сохранить.\nПроверьте место на диске и папку данных игры.";

}  // namespace

const char* SaveNotice::TextFor(const std::string& language) {
    return language == "RU" ? kTextRu : kTextEn;
}

// The time on screen is real time, so it runs out in a pause too.
void SaveNotice::Awake() {
    shownEnd_.Start(engine().unscaledTime(), kShowSeconds);
}

void SaveNotice::Update() {
    if (engine::Text* text = label.get()) {
        const GameManager* gm = GameManager::instance;
        text->text = TextFor(gm ? gm->language : "EN");
    }
    if (shownEnd_.IsDue(engine().unscaledTime())) engine().Destroy(&gameObject());
}

SaveNotice* SaveNotice::Create(engine::Engine& e) {
    namespace UI = engine::UI;
    engine::GameObject* canvas = UI::CreateCanvas(e, kObjectName, kSaveNoticeCanvasOrder);
    engine::Image* banner = UI::CreateImage(canvas, "Banner", engine::Color{0.45f, 0.05f, 0.05f, 0.96f},
                                            {0, 0}, {kBannerWidth, kBannerHeight});
    banner->raycastTarget = false;  // taps go through to the game
    if (auto* rt = banner->gameObject().GetComponent<engine::RectTransform>()) {
        UI::SetAnchors(rt, {0.5f, 1}, {0.5f, 1});
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, kBannerTop};
    }
    engine::Text* text =
        UI::CreateText(&banner->gameObject(), "Text", kTextEn, kSaveNoticeFontSize, engine::Color::White(),
                       {0, 0}, {kBannerWidth - 40, kBannerHeight - 10});
    text->raycastTarget = false;
    text->bestFit = true;
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->label = text;
    e.DontDestroyOnLoad(canvas);
    return notice;
}
