// The spell icons a weapon brings to the craft screens: none below id 4, the first slot's from 4, both
// from 8, by the gun kind (id % 4).
#include <gtest/gtest.h>

#include <string>

#include "screens/CraftItems.hpp"

namespace {

TEST(CraftItems, AWeaponBringsTheSpellIconsOfItsGunKindOnceItsIdOpensTheSlot) {
    struct Case {
        int weaponId;
        const char *first, *second;
    };
    for (const Case& c :
         {Case{-1, "Spell_none", "Spell_none"}, Case{0, "Spell_none", "Spell_none"},
          Case{3, "Spell_none", "Spell_none"}, Case{4, "BtnSpellOn0003", "Spell_none"},
          Case{7, "BtnSpellOn0009", "Spell_none"}, Case{8, "BtnSpellOn0003", "BtnSpellOn0004"},
          Case{9, "BtnSpellOn0005", "BtnSpellOn0006"}, Case{10, "BtnSpellOn0007", "BtnSpellOn0008"},
          Case{19, "BtnSpellOn0009", "BtnSpellOn0010"}}) {
        SCOPED_TRACE(c.weaponId);
        const craft::WeaponSpells spells = craft::WeaponSpellIcons(c.weaponId);
        EXPECT_EQ(spells.first, c.first);
        EXPECT_EQ(spells.second, c.second);
    }
}

}  // namespace
