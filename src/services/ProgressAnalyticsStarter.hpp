#pragma once
// Starts the progression analytics on its first frame: on iOS after the tracking-permission request
// is answered (whatever the answer), on Android at once, elsewhere not at all; never a second time
// when the service is already initialised (the ad façade's EventManagement.Init() comes first).
#include "engine/Engine.hpp"
#include "services/AnalyticsServices.hpp"

class ProgressAnalyticsStarter final : public engine::Component {
public:
    const char* TypeName() const override { return "ProgressAnalyticsStarter"; }
    void Start() override;
};
