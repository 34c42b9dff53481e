/*
 * Picks a label's text by an exact, case-sensitive language code and writes it if the label
 * exists; an unknown code gives nullptr, which SetLocalText checks before a string is built from
 * it.
 */
#include "screens/LocalText.hpp"

#include "engine/UI.hpp"

namespace hub {

const char* ForLanguage(const LocalText& text, const std::string& language) {
    if (language == "EN") return text.en;
    if (language == "RU") return text.ru;
    return nullptr;
}

void SetLocalText(const engine::Ref<engine::Text>& label, const LocalText& text,
                  const std::string& language) {
    if (const char* s = ForLanguage(text, language)) SetLabel(label, s);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* l = label.get()) l->text = text;
}

}  // namespace hub
