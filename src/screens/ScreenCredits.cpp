/*
 * Drives the credits panel and the six-digit lock in it that opens a few developer switches. Init
 * shows either the lock or the switches, ClickBtn turns single digits, and CheckPassword compares
 * them with the code from the settings. A match sets isSecret in the game state, which the
 * switches require before they change anything. Because the flag is kept there and not in this
 * component, a later Init shows the switches at once, and Close then leads to the map instead of
 * hiding the panel.
 */
#include "screens/ScreenCredits.hpp"

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"
#include "screens/LocalText.hpp"

namespace {

constexpr int kDevScrap = 99999;
constexpr float kCreditsMapFadeSeconds = 0.1f;

constexpr hub::LocalText kScreenCreditsTitle{"Credits", "Àâòîğû"};  // Авторы
constexpr hub::LocalText kGame{"Brought to you by", "Игра предоставлена"};

// References not set in the scene are skipped, so a panel lacking some of these objects still
// works.
void ScreenCreditsShow(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

const engine::OpTable* ScreenCredits::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenCredits::Init)},
        {"Close", engine::Op(&ScreenCredits::Close)},
        {"ClickBtn", engine::Op(&ScreenCredits::ClickBtn)},
        {"CheckPassword", engine::Op(&ScreenCredits::CheckPassword)},
        {"Clear", engine::Op(&ScreenCredits::Clear)},
        {"ChangeGod", engine::Op(&ScreenCredits::ChangeGod)},
        {"AddScrap", engine::Op(&ScreenCredits::AddScrap)},
        {"AddBox", engine::Op(&ScreenCredits::AddBox)},
        {"Open_Rate", engine::Op(&ScreenCredits::Open_Rate)},
        {"Open_More", engine::Op(&ScreenCredits::Open_More)},
        {"Open_private", engine::Op(&ScreenCredits::Open_private)},
        {"Open_Store", engine::Op(&ScreenCredits::Open_Store)},
        {"Translate", engine::Op(&ScreenCredits::Translate)},
    };
    return &ops;
}

std::optional<std::array<int, ScreenCredits::kDigits>> ScreenCredits::AccessCode(const std::string& code) {
    // The length is tested first, which keeps every index below in range. "012345" gives 0, 1, 2,
    // 3, 4, 5 with its leading zero kept, while "12345" and "12a456" give no code.
    if (code.size() != kDigits) return std::nullopt;
    std::array<int, kDigits> digits{};
    for (int i = 0; i < kDigits; ++i) {
        const char c = code[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        digits[static_cast<size_t>(i)] = c - '0';
    }
    return digits;
}

void ScreenCredits::Init() {
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(true);
        p->transform.SetAsLastSibling();
    }
    const GameManager* gm = GM.get();
    const bool open = gm && gm->isSecret;
    // The switches and the lock are always shown as opposites; without a game state the lock is
    // the one on show.
    ScreenCreditsShow(secretField, open);
    ScreenCreditsShow(password, !open);
    ShowGod();
    // Every opening starts from six zeros, so digits left from an earlier try don't stay visible.
    Clear();
    Translate();
}

void ScreenCredits::Close() {
    // Once the transition has begun, further presses do nothing, not even click.
    if (isLeaving) return;
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick);
    GameManager* gm = GM.get();
    // With the switches unlocked, closing loads the map scene; otherwise the panel is only hidden
    // and the present scene goes on.
    if (gm && gm->isSecret) {
        isLeaving = true;
        gm->TransitionToScene("Map", kCreditsMapFadeSeconds, true);
        return;
    }
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void ScreenCredits::ClickBtn(int id) {
    if (id < 0 || id >= kDigits) return;
    int& digit = numbersArr[static_cast<size_t>(id)];
    // Each press adds one and wraps around: 9 becomes 10 % 10 = 0. There is no way back down
    // except through the other digits or Clear.
    digit = (digit + 1) % 10;
    Redraw();
}

void ScreenCredits::CheckPassword() {
    const auto code = AccessCode(engine::Settings::Current().devAccessCode);
    // Only a code that is set but malformed is warned about; an empty setting is refused without a
    // message.
    if (!code && !engine::Settings::Current().devAccessCode.empty()) {
        static bool warned = false;  // once per run; the value itself is never written
        if (!warned)
            engine::Debug::LogWarning("ScreenCredits: devAccessCode is not six digits; the lock stays shut");
        warned = true;
    }
    // Digit by digit, first to last; any difference (or no code at all) clears the whole lock.
    for (int i = 0; i < kDigits; ++i) {
        // `!code` has to be tested first, as the optional may be read only when it holds a value.
        if (!code || numbersArr[static_cast<size_t>(i)] != (*code)[static_cast<size_t>(i)]) {
            Clear();
            return;
        }
    }
    ScreenCreditsShow(secretField, true);
    ScreenCreditsShow(password, false);
    if (GameManager* gm = GM.get()) gm->isSecret = true;
}

void ScreenCredits::Clear() {
    numbersArr.fill(0);
    Redraw();
}

void ScreenCredits::Redraw() {
    // The order ties label, digit and button together: entry 0 is txt_1, numbersArr[0] and
    // ClickBtn(0).
    const engine::Ref<engine::Text>* labels[kDigits] = {&txt_1, &txt_2, &txt_3, &txt_4, &txt_5, &txt_6};
    for (int i = 0; i < kDigits; ++i)
        hub::SetLabel(*labels[i], std::to_string(numbersArr[static_cast<size_t>(i)]));
}

// The common gate of the switches: it returns the game state only while isSecret is set, so
// callers need a single null test.
GameManager* ScreenCredits::Unlocked() {
    GameManager* gm = GM.get();
    return gm && gm->isSecret ? gm : nullptr;
}

void ScreenCredits::ChangeGod() {
    GameManager* gm = Unlocked();
    if (!gm) return;
    gm->isGod = !gm->isGod;
    // The icons are redrawn from the flag itself, so they can't drift from the stored value.
    ShowGod();
}

void ScreenCredits::ShowGod() {
    const GameManager* gm = GM.get();
    const bool on = gm && gm->isGod;
    ScreenCreditsShow(iconYes, on);
    ScreenCreditsShow(iconNo, !on);
}

void ScreenCredits::AddScrap() {
    GameManager* gm = Unlocked();
    if (!gm) return;
    // Sets the amount instead of adding to it, so pressing again changes nothing and a larger
    // amount would drop to this one.
    gm->scrap = kDevScrap;
    GameManager::OnScrapChanged.Invoke();  // a scrap counter on screen shows it at once
}

void ScreenCredits::AddBox() {
    // Sets the value to 1 whatever it was before, so repeated presses don't add up.
    if (GameManager* gm = Unlocked()) gm->box = 1;
}

void ScreenCredits::Click() {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick2);
}

void ScreenCredits::Open_Rate() {
    Click();
}

void ScreenCredits::Open_More() {
    Click();
}

void ScreenCredits::Open_private() {
    Click();
}

void ScreenCredits::Open_Store() {
    Click();
}

void ScreenCredits::Translate() {
    const GameManager* gm = GM.get();
    // The language comes from the game state; without one the labels keep the text they have.
    if (!gm) return;
    hub::SetLocalText(titleTxt, kScreenCreditsTitle, gm->language);
    hub::SetLocalText(gameTxt, kGame, gm->language);
}
