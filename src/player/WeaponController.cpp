#include "player/WeaponController.hpp"

#include "engine/Log.hpp"

const engine::OpTable* WeaponController::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&WeaponController::Init)},
        {"To_Normal_Attack", engine::Op(&WeaponController::To_Normal_Attack)},
        {"Stop", engine::Op(&WeaponController::Stop)},
        {"AddSpell", engine::Op(&WeaponController::AddSpell)},
    };
    return &ops;
}

void WeaponController::Init() {}

void WeaponController::To_Normal_Attack() {
    state = "NormalAttack";
}

void WeaponController::Stop() {
    state = "Stop";
}

void WeaponController::AddSpell(const std::string& nameId) {
    spellArr.push_back(nameId);
    engine::Debug::Log("WeaponController: queued " + nameId);
}
