#pragma once
// The item dialog of the craft screen: the picture, the kind's name, the figure the item brings
// (bite damage, hit points or damage per minute), the spells a helmet or weapon gives, a rarity line
// coloured by the item's band, and "New Item!" for a new find. While it is open the craft state is
// "Dialog" and no cell can be picked up.
#include <array>
#include <string>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "screens/CraftItems.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class NewItemCraftDialog final : public engine::Component {
public:
    const char* TypeName() const override { return "NewItemCraftDialog"; }
    const engine::OpTable* GetOps() const override;

    // Shows the dialog for item `id` of kind `type`.
    void Init(const std::string& type, int id, bool isNew);
    // The close button: back to "Normal".
    void Close();

    GameStateRef GM{*this};  // the game state
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> newTxt, nameTxt, descriptionTxt, skillsTxt;
    std::array<engine::Color, craft::kRarityBands> clorArr{};  // one colour per rarity band
    engine::Ref<engine::Image> line;                           // coloured by rarity
    engine::Ref<engine::Image> skill_1, skill_2, skill_3;      // spell icons

private:
    void Weapon_skills(int id);
};
