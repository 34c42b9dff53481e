#pragma once
// Names of the game's state machines. A state machine is an `enum class` whose values count up from
// 0 without gaps, and its one name table is a function beside it:
//
//     constexpr const char* NameOf(PlayerState s) {
//         switch (s) {
//             case PlayerState::Run:
//                 return "Run";
//             ...
//         }
//         return nullptr;
//     }
//
// a switch over every value (the compiler warns about a missing one, and there is no default) giving
// the game's own text for it, and nullptr only for a number that is no value. The dump, `set`, named
// operations and logs show and take those texts; StateNamed reads one back.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
concept NamedState = std::is_enum_v<E> && requires(E e) {
    { NameOf(e) } -> std::convertible_to<const char*>;
};

// How many values E has.
template <NamedState E>
constexpr int StateCount() {
    int n = 0;
    while (NameOf(static_cast<E>(n))) ++n;
    return n;
}

// The value whose name is exactly `name`; nothing for any other text.
template <NamedState E>
constexpr std::optional<E> StateNamed(std::string_view name) {
    for (int i = 0; i < StateCount<E>(); ++i)
        if (name == NameOf(static_cast<E>(i))) return static_cast<E>(i);
    return std::nullopt;
}

// Every name of E, quoted, for a message: "'Normal' or 'Dialog'".
template <NamedState E>
std::string StateNameList() {
    std::string out;
    const int n = StateCount<E>();
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += i + 1 == n ? " or " : ", ";
        out += std::string("'") + NameOf(static_cast<E>(i)) + "'";
    }
    return out;
}

}  // namespace engine
