#pragma once
// A failed expectation on a state shows the state's name ("Run"), not the bytes of the value.
#include <ostream>

#include "engine/StateNames.hpp"

// Found by argument-dependent lookup for the game's state enums (they live in the global namespace);
// more constrained than gtest's own PrintTo, so it wins.
template <engine::NamedState E>
void PrintTo(const E& state, std::ostream* os) {
    const char* name = NameOf(state);
    if (name)
        *os << '"' << name << '"';
    else
        *os << "(no state " << static_cast<int>(state) << ")";
}
