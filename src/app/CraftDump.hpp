#pragma once
// The "craft" section of the state dump, while the craft screen is open (null otherwise):
//   tab        the open tab (ScreenCraft::selectType)
//   localstate "Normal" or "Dialog"
//   slots      the 25 slot centres {x, y} of the visible board, screen pixels (origin top-left),
//              in slot order
//   trash      the trash's centre {x, y}, screen pixels
//   cells      for each slot the id of the item lying there, -2 for a reward cell, -1 for none
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The section as JSON text ("null" when the craft screen is not the running scene's).
std::string CraftDumpJson(engine::Engine& engine);

}  // namespace app
