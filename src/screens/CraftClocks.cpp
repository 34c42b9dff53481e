/*
 * Adapts the game state's server-time query and the system clock to the two functions the craft
 * screen calls. Each call of serverNow looks up the game state afresh and wraps the pending
 * result, which the caller then polls until it is done.
 */
#include "screens/CraftClocks.hpp"

#include <chrono>

#include "core/GameManager.hpp"
#include "core/ServerTime.hpp"
#include "engine/WallClock.hpp"

namespace {

// GameManager::GetCurrentTime behind the screen's interface.
class ServerTimeAnswer final : public TimeAnswer {
public:
    explicit ServerTimeAnswer(std::shared_ptr<ServerTimeResult> result) : result_(std::move(result)) {}
    // Without a result the answer is done at once with ok() false, so a waiting caller gets an
    // error rather than waiting forever.
    bool IsDone() const override { return !result_ || result_->IsDone(); }
    void Cancel() override {
        if (result_) result_->Cancel();
    }
    bool ok() const override { return result_ && result_->ok; }
    uint32_t value() const override { return result_ ? result_->value : 0; }
    std::string error() const override { return result_ ? result_->error : "no game state"; }

private:
    std::shared_ptr<ServerTimeResult> result_;
};

}  // namespace

CraftClocks CraftClocks::Game() {
    CraftClocks clocks;
    clocks.serverNow = []() -> std::shared_ptr<TimeAnswer> {
        GameManager* gm = GameManager::instance;
        return std::make_shared<ServerTimeAnswer>(gm ? gm->GetCurrentTime() : nullptr);
    };
    clocks.deviceNow = [] { return static_cast<uint32_t>(engine::WallClockSeconds()); };
    return clocks;
}
