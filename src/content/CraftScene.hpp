#pragma once
// The "Craft" scene: the three merge boards behind their tabs, the dinosaur preview with the spell
// icons of its gun, the trash, Sort, the way back and the item dialog.
//
// World and canvas share one scale: the camera shows 10.8 world units of height and the canvas
// 1080 reference units, so one world unit is 100 reference units and a picture placed by the canvas
// lines up with the boards on every screen shape. Everything sits within 1440 x 1080 units around
// the centre, the width of a 4:3 screen; wider screens (up to 21:9 and beyond) add room at the sides,
// where only the corner-pinned back button goes.
//
// Objects a script can name: "Main Camera" (ScreenCraft), "BaseField" with "Slot_0" .. "Slot_24",
// "HelmetField", "ArmorField", "WeaponField" (the boards), "Trash", "Dino", "CraftFx", "ChestFx";
// buttons "Helmet", "Armor", "Weapon" (ScreenCraft.Open_*), "Sort", "Quit" and, in the dialog
// "CraftDialog", "Close" (NewItemCraftDialog.Close).
namespace engine {
class Engine;
}

namespace content {

void BuildCraftScreen(engine::Engine& e);

}  // namespace content
