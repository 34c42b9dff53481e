/*
 * Builds the map's settings and credits panels and wires their widgets to the screen components
 * that run them. Each public builder creates its screen component, then an overlay, stores the
 * labels, sliders and marks it makes in the component's fields, and finishes with the component's
 * Translate. Buttons reach the components by name, through a binding string such as
 * "ScreenSettings.Ru" with the component as target, so renaming a handler means changing the
 * string here too. Building the settings also builds the reset dialog, which has a component of
 * its own.
 */
#include "content/MapPanels.hpp"

#include <string>

#include "Version.hpp"
#include "content/HubArt.hpp"
#include "content/Palette.hpp"
#include "content/PanelArt.hpp"
#include "content/ScreenLayout.hpp"
#include "core/GameManager.hpp"
#include "engine/UI.hpp"
#include "screens/LocalText.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenReset.hpp"
#include "screens/ScreenSettings.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace UI = engine::UI;

// Shared by the Reset button, the reset dialog's heading and its "Yes", so the whole path to
// resetting data has one colour.
const Color kDanger = Color::Rgb(196, 52, 48);
constexpr Vec2 kCloseSize{96, 96};
constexpr Vec2 kStepSize{110, 110};
// The slider's width and centre are tied to the step buttons in VolumeRow: 440 units around x =
// 170 cover -50 to 390, while "-" ends at -55 and "+" begins at 395. Only 5 units are free on
// either side, so a wider slider or a larger kStepSize needs the buttons moved as well.
constexpr Vec2 kSliderSize{440, 40};
constexpr float kSliderX = 170;
constexpr float kLinkStep = 270;  // between the credits' link buttons

// In each pair the English text comes first and the Russian second; Say falls back to the English
// one.
constexpr hub::LocalText kRussian{"Russian", "Русский"};
constexpr hub::LocalText kEnglish{"English", "Английский"};
constexpr hub::LocalText kPrivacy{"Privacy", "Приватность"};
constexpr hub::LocalText kRate{"Rate us", "Оценить"};
constexpr hub::LocalText kMore{"More games", "Другие игры"};
constexpr hub::LocalText kStore{"Store", "Магазин"};
constexpr hub::LocalText kGod{"God mode", "Бессмертие"};
constexpr hub::LocalText kScrap{"Scrap 99999", "Скрап 99999"};
constexpr hub::LocalText kBox{"+1 box", "+1 ящик"};

// Labels the panels' own code does not translate (the link captions, the developer buttons) are
// configured in the game's language when the map is built; a language switch rebuilds the map.
const char* Say(const hub::LocalText& text) {
    const GameManager* gm = GameManager::instance;
    // Both a missing GameManager and a language without a text end in a null here, which the next
    // line turns into the English text, so callers can pass the result on without a check.
    const char* s = gm ? hub::ForLanguage(text, gm->language) : nullptr;
    return s ? s : text.en;
}

engine::Image* AddIcon(GameObject* parent, const char* icon, Vec2 pos, Vec2 size) {
    engine::Image* img =
        UI::CreateImage(parent, std::string("Icon_") + icon, Color::White(), pos, size, PanelIcon(icon));
    // The icon is decoration: it stays out of pointer hits, so the button under it gets them.
    img->raycastTarget = false;
    // The box need not have the picture's proportions. The lock's check button is 150 x 116, for
    // example, which gives an icon box of 99 x about 77, and the picture must not be stretched to
    // fill it.
    img->preserveAspect = true;
    return img;
}

// A button showing only an icon.
engine::Button* IconButton(GameObject* parent, const std::string& name, const char* icon,
                           const std::string& binding, Vec2 pos, Vec2 size, engine::Component* target,
                           Color color = layout::kQuietButton) {
    // The empty text keeps CreateButton from adding a label that would lie under the icon.
    engine::Button* b = layout::CreateButton(parent, name, "", binding, pos, size, color, target);
    AddIcon(&b->gameObject(), icon, {0, 0}, {size.x * 0.66f, size.y * 0.66f});
    return b;
}

// The button's label shrinks rather than touch the button's edges ("Английский" is the widest).
void FitLabel(engine::Button* button) {
    if (engine::Text* t = layout::ButtonLabel(button)) {
        // The label is stretched over its button, so a negative sizeDelta is a margin: on a 340 x
        // 110 language button it leaves 300 x 94 for the text, 20 units free at the left and right
        // and 8 above and below.
        t->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {-40, -16};
        layout::Fit(t);
    }
}

// Escape presses it too; the topmost panel's close wins, so Escape closes the front panel only.
void AddClose(GameObject* panel, const std::string& binding, engine::Component* target) {
    // The position {0, 0} is provisional; PinTo below ties the button to the panel's top-right
    // corner, 22 units in on both axes.
    engine::Button* close =
        layout::CreateIconButton(panel, "Close", "Hub/Close", binding, {0, 0}, kCloseSize, target);
    close->keyName = "Escape";
    layout::PinTo(close, {1, 1}, {-22, -22});
}

engine::Text* Title(GameObject* panel, const char* text, float y) {
    engine::Text* title = layout::CreateLabel(panel, "Title", text, {0, y}, {1000, 110}, 86);
    layout::Shadow(title);
    return title;
}

// A button with a picture instead of a word: - and + beside a slider.
engine::Button* StepButton(GameObject* panel, const char* name, const char* icon, float x, float y,
                           ScreenSettings& screen) {
    // The name is both the object's name and the handler's: "Min_Mus" becomes the binding
    // "ScreenSettings.Min_Mus". Changing it for looks alone would break the button.
    engine::Button* b = layout::CreateButton(panel, name, "", std::string("ScreenSettings.") + name, {x, y},
                                             kStepSize, layout::kButton, &screen);
    layout::CreatePicture(&b->gameObject(), "Icon", icon, {0, 4}, {kStepSize.x * 0.6f, kStepSize.y * 0.6f});
    return b;
}

// ------------------------------------------------------------------ settings

// Music or sound: its icon and label, then - slider +.
engine::Slider* VolumeRow(GameObject* panel, ScreenSettings& screen, const char* name, const char* icon,
                          float y, const char* minus, const char* plus, engine::Ref<engine::Text>& label) {
    AddIcon(panel, icon, {-530, y}, {80, 80});
    // The name serves twice: "Music" gives the object "MusicTxt" and also the text shown until the
    // screen sets another.
    engine::Text* t = layout::CreateLabel(panel, std::string(name) + "Txt", name, {-335, y}, {300, 90}, 58);
    t->alignment = engine::TextAnchor::MiddleLeft;
    // Hands the label to the screen's own field (musTxt or soundTxt), through which the screen can
    // change the text later.
    label = t;
    StepButton(panel, minus, "Menu/Minus", -110, y, screen);
    StepButton(panel, plus, "Menu/Plus", 450, y, screen);
    engine::Slider* slider =
        UI::CreateSlider(panel, std::string(name) + "Slider", {kSliderX, y}, kSliderSize, 0, 1, 0.4f);
    layout::StyleSlider(slider);
    return slider;
}

GameObject* BuildResetPanel(GameObject* canvas) {
    const Vec2 size{1000, 700};
    layout::Overlay o = layout::CreateOverlay(canvas, "ResetPanel", size);
    // The component sits on the overlay's root, unlike the settings and credits screens, which
    // have objects of their own outside their panels.
    auto* reset = o.root->AddComponent<ScreenReset>();
    reset->attantionTxt = layout::CreateLabel(o.panel, "Attention", "", {0, 245}, {900, 110}, 84, kDanger);
    reset->textTxt = layout::CreateLabel(o.panel, "Text", "", {0, 55}, {920, 250}, 54);
    engine::Button* yes = layout::CreateButton(o.panel, "Yes", "", "ScreenReset.Touch_Yes", {-210, -215},
                                               {320, 120}, kDanger, reset);
    engine::Button* no = layout::CreateButton(o.panel, "No", "", "ScreenReset.Touch_No", {210, -215},
                                              {320, 120}, layout::kButton, reset);
    // CreateButton adds no label for an empty text; the dialog's own Translate fills these.
    reset->yesTxt = layout::CreateLabel(&yes->gameObject(), "Text", "", {0, 4}, {280, 110}, 54);
    reset->noTxt = layout::CreateLabel(&no->gameObject(), "Text", "", {0, 4}, {280, 110}, 54);
    for (engine::Text* t : {reset->yesTxt.get(), reset->noTxt.get()}) {
        layout::Fit(t);
        layout::Shadow(t);
    }
    AddClose(o.panel, "ScreenReset.Close", reset);
    // Has to come after the four labels are stored, since they are created empty and Translate
    // reaches them through these fields.
    reset->Translate();  // configured in the game's language from the start
    return o.root;
}

// ------------------------------------------------------------------ credits

void LinkButton(GameObject* panel, ScreenCredits& screen, const char* name, const char* icon, const char* op,
                float x, const hub::LocalText& caption, engine::Ref<engine::Text>* label) {
    // The object's name and the handler differ here, so both are passed: "Privacy" calls
    // "ScreenCredits.Open_private".
    IconButton(panel, name, icon, std::string("ScreenCredits.") + op, {x, -70}, {140, 140}, &screen);
    // Nearly as wide as the step between them ("Приватность" is the longest word); two lines for two
    // words, from the top so single lines stay level.
    engine::Text* t = layout::CreateLabel(panel, std::string(name) + "Txt", Say(caption), {x, -190},
                                          {kLinkStep - 6, 96}, 40, layout::kDimText);
    t->alignment = engine::TextAnchor::UpperCenter;
    layout::Fit(t);  // a long word shrinks rather than run into its neighbour
    // Without a slot the screen gets no reference to the caption, which then keeps the text Say
    // chose when the panel was built.
    if (label) *label = t;
}

GameObject* BuildLock(GameObject* panel, ScreenCredits& screen) {
    // The row covers y from -370 to -240. The link captions end at -238 and the version line
    // begins at -377, so there is hardly any room to make it taller or move it.
    engine::RectTransform* rt = UI::CreateRect(panel, "Password", {0, -305}, {1100, 130});
    GameObject* lock = &rt->gameObject();
    // Maps a digit's index to its separately named field. The loop below indexes this array up to
    // kDigits, so kDigits must not exceed its six entries.
    engine::Ref<engine::Text>* digits[] = {&screen.txt_1, &screen.txt_2, &screen.txt_3,
                                           &screen.txt_4, &screen.txt_5, &screen.txt_6};
    for (int i = 0; i < ScreenCredits::kDigits; ++i) {
        engine::Button* b = layout::CreateButton(
            lock, "Digit_" + std::to_string(i + 1), "0", "ScreenCredits.ClickBtn",
            {-390.f + 104.f * static_cast<float>(i), 0}, {90, 116}, Color::Rgb(60, 68, 100), &screen);
        // All the digits share one handler, and this argument tells it which was pressed. It
        // counts from 0 while the object names count from 1: "Digit_1" sends "0" and "Digit_6"
        // sends "5".
        b->args.values = {std::to_string(i)};
        if (engine::Text* t = layout::ButtonLabel(b)) {
            t->fontSize = 72;
            t->color = palette::kGoldText;
            *digits[i] = t;
        }
    }
    IconButton(lock, "Check", "lock", "ScreenCredits.CheckPassword", {300, 0}, {150, 116}, &screen);
    return lock;
}

GameObject* BuildDeveloperPanel(GameObject* panel, ScreenCredits& screen) {
    // The same rectangle as the lock's. The two are meant to take each other's place, so a change
    // to one position or size belongs in both.
    engine::RectTransform* rt = UI::CreateRect(panel, "Developer", {0, -305}, {1100, 130});
    GameObject* dev = &rt->gameObject();
    engine::Button* god = layout::CreateButton(dev, "God", Say(kGod), "ScreenCredits.ChangeGod", {-370, 0},
                                               {340, 116}, layout::kButton, &screen);
    if (engine::Text* t = layout::ButtonLabel(god)) {
        auto* rt = t->gameObject().GetComponent<engine::RectTransform>();
        // On the 340-unit button this leaves a label 240 wide, and the shift below centres it at
        // -45, so it runs from -165 to 75. The mark, 70 wide around 125, begins at 90, which
        // leaves 15 units between them.
        rt->sizeDelta = {-100, 0};
        rt->anchoredPosition = {-45, 0};  // clear of the on/off mark on the right
        t->fontSize = 46;
        layout::Fit(t);
    }
    // The check and the cross lie on the same spot, so the screen has to show one and hide the
    // other.
    screen.iconYes = &AddIcon(&god->gameObject(), "check", {125, 0}, {70, 70})->gameObject();
    screen.iconNo = &AddIcon(&god->gameObject(), "cross", {125, 0}, {70, 70})->gameObject();
    layout::CreateButton(dev, "Scrap", Say(kScrap), "ScreenCredits.AddScrap", {20, 0}, {380, 116},
                         layout::kButton, &screen);
    layout::CreateButton(dev, "Box", Say(kBox), "ScreenCredits.AddBox", {385, 0}, {300, 116}, layout::kButton,
                         &screen);
    // Hidden last, once its children exist; left visible, it would lie over the lock.
    dev->SetActive(false);
    return dev;
}

// The fullscreen switch: its label and an on/off mark on the right, as the developer's god switch.
void BuildFullscreenSwitch(GameObject* panel, ScreenSettings& screen, Vec2 pos) {
    engine::Button* b = layout::CreateButton(panel, "Fullscreen", "Fullscreen", "ScreenSettings.Fullscreen",
                                             pos, {380, 130}, layout::kQuietButton, &screen);
    if (engine::Text* t = layout::ButtonLabel(b)) {
        auto* rt = t->gameObject().GetComponent<engine::RectTransform>();
        // The same reckoning as for the god switch: of 380 units the label keeps 270, from -180 to
        // 90, and the mark around 140 begins at 105.
        rt->sizeDelta = {-110, -16};
        rt->anchoredPosition = {-45, 0};  // clear of the mark on the right
        t->fontSize = 42;
        t->bestFit = true;
        screen.fullscreenTxt = t;
    }
    screen.fullscreenOn = &AddIcon(&b->gameObject(), "check", {140, 0}, {70, 70})->gameObject();
    screen.fullscreenOff = &AddIcon(&b->gameObject(), "cross", {140, 0}, {70, 70})->gameObject();
    // Starts out showing "off", with only the cross visible.
    screen.fullscreenOn->SetActive(false);
}

}  // namespace

ScreenSettings* BuildSettingsPanel(GameObject* canvas) {
    // Without a canvas nothing is created, and the caller gets a null screen.
    if (!canvas) return nullptr;
    RegisterHubArt(canvas->engine());
    // Being on a separate object, the component is not deactivated when its panel is hidden, and
    // can still receive the Init that the map's button sends.
    auto* screen = canvas->engine().CreateObject("ScreenSettings")->AddComponent<ScreenSettings>();
    layout::Overlay o = layout::CreateOverlay(canvas, "SettingsPanel", {1240, 820});
    screen->panel = o.root;
    screen->NameTxt = Title(o.panel, "Settings", 320);
    screen->musSlider =
        VolumeRow(o.panel, *screen, "Music", "note", 150, "Min_Mus", "Plus_Mus", screen->musTxt);
    screen->soundSlider =
        VolumeRow(o.panel, *screen, "Sound", "speaker", 0, "Min_Sound", "Plus_Sound", screen->soundTxt);
    engine::Button* ru = layout::CreateButton(o.panel, "RU", Say(kRussian), "ScreenSettings.Ru", {-200, -150},
                                              {340, 110}, layout::kQuietButton, screen);
    engine::Button* en = layout::CreateButton(o.panel, "EN", Say(kEnglish), "ScreenSettings.En", {200, -150},
                                              {340, 110}, layout::kQuietButton, screen);
    for (engine::Button* b : {ru, en}) FitLabel(b);
    // The language marks are the buttons' own background images, not added icons, so what the
    // screen does to a mark shows on the whole button.
    screen->ruMark = ru->gameObject().GetComponent<engine::Image>();
    screen->enMark = en->gameObject().GetComponent<engine::Image>();
    // A window or a page can leave fullscreen; a phone's game cannot, so the switch is not there.
    const engine::PlatformKind platform = canvas->engine().platform().platform;
    const bool windowed = platform == engine::PlatformKind::Desktop || platform == engine::PlatformKind::Web;
    // On other platforms the screen's fullscreen fields are not filled here, and the Reset button
    // below moves from x = -220 to the centre of the row.
    if (windowed) BuildFullscreenSwitch(o.panel, *screen, {220, -305});
    engine::Button* reset =
        layout::CreateButton(o.panel, "Reset", "Reset\ndata", "ScreenSettings.Open_Reset_Data",
                             {windowed ? -220.f : 0.f, -305}, {380, 130}, kDanger, screen);
    if (engine::Text* t = layout::ButtonLabel(reset)) {
        t->fontSize = 42;
        screen->ResetTxt = t;
    }
    AddClose(o.panel, "ScreenSettings.Close", screen);
    // Created after the settings overlay on the same canvas, so the dialog lies in front of it and
    // its close button is the one Escape presses first.
    screen->screenReset = BuildResetPanel(canvas);
    screen->Translate();  // configured in the game's language from the start
    return screen;
}

ScreenCredits* BuildCreditsPanel(GameObject* canvas) {
    if (!canvas) return nullptr;
    RegisterHubArt(canvas->engine());
    auto* screen = canvas->engine().CreateObject("ScreenCredits")->AddComponent<ScreenCredits>();
    layout::Overlay o = layout::CreateOverlay(canvas, "CreditsPanel", {1300, 900});
    screen->panel = o.root;
    screen->titleTxt = Title(o.panel, "Credits", 355);
    screen->gameTxt =
        layout::CreateLabel(o.panel, "Game", "Brought to you by", {0, 250}, {1000, 70}, 48, layout::kDimText);
    engine::Image* logo =
        UI::CreateImage(o.panel, "Logo", Color::White(), {0, 115}, {560, 200}, PanelIcon("logo"));
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    // The four buttons stand symmetrically about the centre: with a step of 270 their x positions
    // are -405, -135, 135 and 405.
    LinkButton(o.panel, *screen, "Privacy", "shield", "Open_private", -kLinkStep * 1.5f, kPrivacy,
               &screen->privateTxt);
    LinkButton(o.panel, *screen, "Rate", "star", "Open_Rate", -kLinkStep * 0.5f, kRate, &screen->rateTxt);
    LinkButton(o.panel, *screen, "More", "more", "Open_More", kLinkStep * 0.5f, kMore, &screen->moreTxt);
    LinkButton(o.panel, *screen, "Store", "bag", "Open_Store", kLinkStep * 1.5f, kStore, nullptr);
    // The lock and the developer panel are kept in separate fields, so the screen can switch each
    // as a whole, with its buttons.
    screen->password = BuildLock(o.panel, *screen);
    screen->secretField = BuildDeveloperPanel(o.panel, *screen);
    AddClose(o.panel, "ScreenCredits.Close", screen);
    // The version, small in the bottom-right corner: a number, the same in both languages.
    engine::Text* version = layout::CreateLabel(o.panel, "Version", kGameVersion, {440, -402}, {320, 50},
                                                layout::kMinMenuFont, layout::kDimText);
    // The box is 320 wide around x = 440, so the right-aligned text ends at 600, 50 units inside
    // the 1300-unit panel's edge, however long the version is.
    version->alignment = engine::TextAnchor::MiddleRight;
    screen->Translate();  // configured in the game's language from the start
    return screen;
}

}  // namespace content
