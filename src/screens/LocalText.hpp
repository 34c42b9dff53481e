#pragma once
// The labels of the hub screens come in the game's two languages. Russian texts are kept in the
// game's single-byte form (each Windows-1251 byte written as the Windows-1254 character of that
// byte, "Àòàêà" for "Атака"), which the game's font draws as Cyrillic.
#include <string>

#include "engine/Ref.hpp"

namespace engine {
class Text;
}

namespace hub {

struct LocalText {
    const char* en;
    const char* ru;
};

// The text for "EN" or "RU"; nullptr for any other language value.
const char* ForLanguage(const LocalText& text, const std::string& language);
// Sets the label to the text of `language`; any other language leaves the label as it is.
void SetLocalText(const engine::Ref<engine::Text>& label, const LocalText& text, const std::string& language);
// Sets the label, when there is one.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);

}  // namespace hub
