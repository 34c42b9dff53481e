#pragma once
// The store's in-app review service: request a review flow, then launch it with what the request
// returned. Both calls finish later and report an error code. The desktop build has no store: it
// logs the request and reports success. Tests put their own service in place with Use().
#include <memory>
#include <string>

#include "engine/AsyncOp.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Engine;
}
class GameManager;

// How a review call ended, in the game's own words; each store's codes map onto these.
enum class ReviewError { None, NoStore, Offline, InvalidRequest, Unknown };
const char* ToString(ReviewError code);

// What a review request hands to the launch (opaque to the game).
struct ReviewInfo {
    std::string token;
};

// One pending call of the review service; done on the main thread.
class ReviewTask final : public engine::AsyncOp {
public:
    bool IsDone() const override { return done_; }
    void Complete(ReviewError code, ReviewInfo result = {});

    ReviewError error = ReviewError::None;  // valid once done
    ReviewInfo info;                        // of a successful request

private:
    bool done_ = false;
};

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual std::shared_ptr<ReviewTask> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewTask> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // A client of the service in use (the desktop one unless Use() put another in place).
    static std::shared_ptr<StoreReview> Create();
    // Puts `service` in place for later Create() calls; nullptr restores the desktop one.
    static void Use(std::shared_ptr<StoreReview> service);
};

// No store on the desktop: both calls log and succeed at once.
class DesktopStoreReview final : public StoreReview {
public:
    std::shared_ptr<ReviewTask> RequestReviewFlow() override;
    std::shared_ptr<ReviewTask> LaunchReviewFlow(const ReviewInfo& info) override;
};

// For tests: counts the calls and finishes them with the configured codes, at once or when
// Finish*() is called.
class FakeStoreReview final : public StoreReview {
public:
    std::shared_ptr<ReviewTask> RequestReviewFlow() override;
    std::shared_ptr<ReviewTask> LaunchReviewFlow(const ReviewInfo& info) override;

    ReviewError requestError = ReviewError::None;
    ReviewError launchError = ReviewError::None;
    bool finishAtOnce = true;
    int requests = 0;
    int launches = 0;
    std::string launchedToken;  // token of the last launch
    std::shared_ptr<ReviewTask> pendingRequest, pendingLaunch;
};

// Real seconds of run time before the game may ask for a review.
inline constexpr double kReviewDelaySeconds = 420.0;

// Asks the store once for a review, after kReviewDelaySeconds of run time and only while the game
// state has not recorded one; a successful launch sets askedForAndroidReview and saves. Started by
// the map on Android.
engine::Routine TryAskForReview(engine::Engine& engine);
