// The save is outside input twice over: the file on disk can hold anything (a damaged or hostile
// database, a stray write-ahead log beside it), and a valid store can hold any key and any value.
//
// Input layout (so real files can seed the corpus; docs/testing.md's Fuzzing section lists the seeds):
//   u32 little-endian N, N bytes of prefs.db; u32 M, M bytes of prefs.db-wal (none when M is 0);
//   the rest: records (type, key, value) set into a fresh store, saved and read back.
// Checks: loading never keeps a half-read store; what the game's dump reads equals what the game
// loaded; the save reader gives every field a value inside its range; a save writes exactly what the
// game saved or, failing, keeps the last one; whatever the store holds survives a save and a restart.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "engine/Engine.hpp"
#include "engine/PrefsStore.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

using engine::PrefsStore;
using engine::PrefValue;
using Entries = std::map<std::string, PrefValue>;

fuzz::Scratch* scratch = nullptr;
engine::Engine* runEngine = nullptr;
GameManager* gm = nullptr;

// Reads a length-prefixed part of the input; a length beyond the input takes what is left.
std::string_view TakePart(std::string_view& input) {
    uint32_t n = 0;
    const size_t head = std::min<size_t>(4, input.size());
    std::memcpy(&n, input.data(), head);  // little-endian on every machine we fuzz on
    input.remove_prefix(head);
    const std::string_view part = input.substr(0, std::min<size_t>(n, input.size()));
    input.remove_prefix(part.size());
    return part;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefValue::Type::Int:
            return a.i == b.i;
        case PrefValue::Type::Float:
            return (std::isnan(a.f) && std::isnan(b.f)) || a.f == b.f;
        case PrefValue::Type::String:
            return a.s == b.s;
    }
    return false;
}

bool SameEntries(const Entries& a, const Entries& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && SameValue(x.second, y.second);
    });
}

// Every field the save reader fills is inside the range the game indexes with.
void CheckLoadedFields() {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    fuzz::Check(gm->soundVolume >= 0 && gm->soundVolume <= 1 && gm->musVolume >= 0 && gm->musVolume <= 1,
                "volumes 0..1");
    fuzz::Check(in(gm->scrap, 0, kMaxCounter) && in(gm->kills, 0, kMaxCounter), "counters in range");
    fuzz::Check(in(gm->curStage, 0, shape::kLastBattleStage), "stage in range");
    fuzz::Check(in(gm->helmet_id, 0, GameManager::kItemIds - 1) &&
                    in(gm->weapon_id, 0, GameManager::kItemIds - 1) &&
                    in(gm->armor_id, 0, GameManager::kItemIds - 1),
                "equipped ids in range");
    fuzz::Check(in(gm->box, 0, 1), "box 0..1");
    for (int i = 0; i < GameManager::kSpellSlots; ++i)
        fuzz::Check(in(gm->spell_levels_arr[i], i < 2 ? 0 : -1, GameManager::kMaxSpellLevel),
                    "spell level in range");
    for (int i = 0; i < GameManager::kBoardCells; ++i)
        fuzz::Check(in(gm->helmetArr[i], -1, GameManager::kItemIds - 1) &&
                        in(gm->armorArr[i], -1, GameManager::kItemIds - 1) &&
                        in(gm->weaponArr[i], -1, GameManager::kItemIds - 1),
                    "craft cells in range");
}

// The game's own path over a store: load every field, save them back; the file then holds that
// save, or, when the save fails (a file SQLite will only read, say), still the one it held.
void LoadAndSaveThroughTheGame(std::unique_ptr<PrefsStore> store) {
    const std::string path = store->Path();
    const bool canSave = store->readError().empty();
    runEngine->SetPrefs(std::move(store));
    gm->LoadData();
    CheckLoadedFields();
    const Entries before = canSave ? PrefsStore::ReadFile(path) : Entries{};
    gm->SaveData();
    if (canSave) {
        std::string error;
        const Entries onDisk = PrefsStore::ReadFile(path, &error);
        fuzz::Check(error.empty(), "a store that loaded still reads after a save");
        if (runEngine->prefs().saveError().empty())
            fuzz::Check(SameEntries(onDisk, runEngine->prefs().Entries()), "the file holds the save");
        else
            fuzz::Check(SameEntries(onDisk, before), "a failed save keeps the last one");
    }
    runEngine->SetPrefs(nullptr);
}

// The file part: a store file (and maybe its log) as found on disk at start-up.
void LoadFileImage(std::string_view db, std::string_view wal) {
    const std::string path = scratch->Path("prefs.db");
    fuzz::WriteFile(path, db);
    if (!wal.empty()) fuzz::WriteFile(path + "-wal", wal);

    std::string dumpError;
    const Entries dumpView = PrefsStore::ReadFile(path, &dumpError);
    auto store = std::make_unique<PrefsStore>(path);
    const bool movedAside = std::filesystem::exists(path + ".corrupt-1");
    if (movedAside) {
        fuzz::Check(store->Entries().empty(), "a damaged store starts empty");
        fuzz::Check(store->readError().empty(), "a damaged store moved aside is no read error");
    } else if (store->readError().empty() && dumpError.empty()) {
        fuzz::Check(SameEntries(dumpView, store->Entries()), "the dump reads what the game loaded");
    }
    if (!store->readError().empty())
        fuzz::Check(store->Entries().empty(), "an unreadable store keeps nothing");
    LoadAndSaveThroughTheGame(std::move(store));
}

// The record part: any keys and values in a valid store.
void RoundTripRecords(fuzz::InputReader& fdp) {
    const std::string path = scratch->Path("records.db");
    Entries expected;
    {
        PrefsStore store(path);
        while (fdp.remaining_bytes() > 0) {
            const int kind = fdp.ConsumeIntegralInRange(0, 4);
            const std::string key = fdp.ConsumeRandomLengthString(256);
            switch (kind) {
                case 0:
                    store.SetInt(key, fdp.ConsumeIntegral<int>());
                    break;
                case 1:  // any bits: NaNs, infinities and negative zero included
                    store.SetFloat(key, std::bit_cast<float>(fdp.ConsumeIntegral<uint32_t>()));
                    break;
                case 2:
                    store.SetString(key, fdp.ConsumeRandomLengthString(4096));
                    break;
                case 3:
                    store.DeleteKey(key);
                    break;
                default:
                    if (fdp.ConsumeBool()) store.DeleteAll();
                    break;
            }
        }
        fuzz::Check(store.Save(), "a valid store saves");
        expected = store.Entries();
    }
    auto reopened = std::make_unique<PrefsStore>(path);
    fuzz::Check(reopened->readError().empty(), "a saved store opens");
    fuzz::Check(SameEntries(expected, reopened->Entries()), "every key and value survives a restart");
    LoadAndSaveThroughTheGame(std::move(reopened));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    static fuzz::Scratch folder;  // removed when the run ends
    scratch = &folder;
    runEngine = new engine::Engine();
    runEngine->platform().dataDir = scratch->Dir().string();
    gm = runEngine->CreateObject("GameManager")->AddComponent<GameManager>();
    gm->Init_vars();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    scratch->Clear();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view db = TakePart(input);
    const std::string_view wal = TakePart(input);
    LoadFileImage(db, wal);
    fuzz::InputReader records(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    RoundTripRecords(records);
    return 0;
}
