#pragma once
// Clocks for the craft screen's random-item offer that the test controls: the server answers with a
// time, with 0 (a status other than 200), with an error, or not yet; the device clock shows what the
// test sets. Every query is kept, so a test can answer one late or see that it was cancelled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/CraftClocks.hpp"

namespace craft_test {

class FakeTimeAnswer final : public TimeAnswer {
public:
    bool IsDone() const override { return done; }
    void Cancel() override {
        cancelled = true;
        if (done) return;
        done = true;
        okValue = false;
        message = "cancelled";
    }
    bool ok() const override { return okValue; }
    uint32_t value() const override { return seconds; }
    std::string error() const override { return message; }

    void Answer(uint32_t s) {
        done = okValue = true;
        seconds = s;
    }
    void Fail(std::string why) {
        done = true;
        okValue = false;
        message = std::move(why);
    }

    bool done = false, okValue = false, cancelled = false;
    uint32_t seconds = 0;
    std::string message;
};

class FakeCraftClocks {
public:
    enum class Server { Answers, Fails, Silent };

    Server server = Server::Answers;
    uint32_t serverNow = 1000;  // seconds the server answers with (0: a non-200 answer)
    uint32_t deviceNow = 5000;  // the device's Unix time
    std::vector<std::shared_ptr<FakeTimeAnswer>> queries;

    CraftClocks Make() {
        CraftClocks c;
        c.serverNow = [this]() -> std::shared_ptr<TimeAnswer> {
            auto a = std::make_shared<FakeTimeAnswer>();
            if (server == Server::Answers) a->Answer(serverNow);
            if (server == Server::Fails) a->Fail("unreachable");
            queries.push_back(a);
            return a;
        };
        c.deviceNow = [this] { return deviceNow; };
        return c;
    }
};

}  // namespace craft_test
