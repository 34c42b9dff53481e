/*
 * Asks the player for a store review through a replaceable service, and supplies that service's
 * desktop and test versions. TryAskForReview takes a service from Create(), waits for the request
 * task, hands its info to the launch and waits again. A step that fails is logged and ends the
 * routine with the flag unset, so a later call can ask again. Use() and Create() share one slot,
 * so a replacement must be in place before the routine reaches Create().
 */
#include "services/StoreReview.hpp"

#include <utility>

#include "core/GameManager.hpp"
#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace {

// Returned by reference so that Use() can assign to it; an empty pointer selects the desktop
// service.
std::shared_ptr<StoreReview>& Override() {
    static std::shared_ptr<StoreReview> service;
    return service;
}

std::shared_ptr<ReviewTask> Finished(ReviewError code, ReviewInfo info = {}) {
    auto task = std::make_shared<ReviewTask>();
    task->Complete(code, std::move(info));
    return task;
}

}  // namespace

const char* ToString(ReviewError code) {
    switch (code) {
        case ReviewError::None:
            return "None";
        case ReviewError::NoStore:
            return "NoStore";
        case ReviewError::Offline:
            return "Offline";
        case ReviewError::InvalidRequest:
            return "InvalidRequest";
        case ReviewError::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

// The first completion wins: a task finished with Offline stays Offline if None follows. done_ is
// set last, once error and info are in place.
void ReviewTask::Complete(ReviewError code, ReviewInfo result) {
    if (done_) return;
    error = code;
    info = std::move(result);
    done_ = true;
}

// A replacement is the same shared object on each call, while the desktop service is made anew.
std::shared_ptr<StoreReview> StoreReview::Create() {
    if (auto service = Override()) return service;
    return std::make_shared<DesktopStoreReview>();
}

void StoreReview::Use(std::shared_ptr<StoreReview> service) {
    Override() = std::move(service);
}

std::shared_ptr<ReviewTask> DesktopStoreReview::RequestReviewFlow() {
    engine::Debug::Log("Store review requested (no store on this platform)");
    return Finished(ReviewError::None, ReviewInfo{"desktop"});
}

std::shared_ptr<ReviewTask> DesktopStoreReview::LaunchReviewFlow(const ReviewInfo&) {
    return Finished(ReviewError::None);
}

std::shared_ptr<ReviewTask> FakeStoreReview::RequestReviewFlow() {
    ++requests;
    // Each call gets its own task. With finishAtOnce off it stays open until someone completes it
    // through pendingRequest.
    pendingRequest = std::make_shared<ReviewTask>();
    if (finishAtOnce)
        pendingRequest->Complete(requestError, ReviewInfo{"review-" + std::to_string(requests)});
    return pendingRequest;
}

std::shared_ptr<ReviewTask> FakeStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    ++launches;
    launchedToken = info.token;
    pendingLaunch = std::make_shared<ReviewTask>();
    if (finishAtOnce) pendingLaunch->Complete(launchError);
    return pendingLaunch;
}

engine::Routine TryAskForReview(engine::Engine& engine) {
    // Run time: the unscaled clock starts at 0 with the program.
    constexpr engine::Deadline kMayAsk = engine::Deadline::At(kReviewDelaySeconds);
    GameManager* gm = GameManager::instance;
    // Ends at once when called too early instead of waiting: at 300 s of run time nothing is
    // asked, and the routine must be started again later.
    if (!gm || !kMayAsk.IsDue(engine.unscaledTime()) || gm->askedForAndroidReview) co_return;

    // The service and both tasks are held as locals of the coroutine, so they outlive the waits
    // even if Use() swaps the service meanwhile.
    const std::shared_ptr<StoreReview> review = StoreReview::Create();
    const std::shared_ptr<ReviewTask> request = review->RequestReviewFlow();
    co_await engine::WaitFor(request);
    if (request->error != ReviewError::None) {
        engine::Debug::LogError(std::string("Failed to request review object ") + ToString(request->error));
        co_return;
    }

    const std::shared_ptr<ReviewTask> launch = review->LaunchReviewFlow(request->info);
    co_await engine::WaitFor(launch);
    if (launch->error != ReviewError::None) {
        engine::Debug::LogError(std::string("Failed to launch review flow ") + ToString(launch->error));
        co_return;
    }

    // The game state may have been replaced while the flow was on screen.
    gm = GameManager::instance;
    if (!gm) co_return;
    gm->askedForAndroidReview = true;
    gm->SaveData();
    engine::Debug::Log("In app review popup displayed");
}
