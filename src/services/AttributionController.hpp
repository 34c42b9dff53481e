#pragma once
// Starts the install-attribution service when created, with the deployment's app token and social
// app id (read from the settings). The Android token is the one used on every platform.
#include <string>

#include "engine/Engine.hpp"

class AttributionController final : public engine::Component {
public:
    AttributionController();
    const char* TypeName() const override { return "AttributionController"; }
    void Awake() override;

    std::string appTokenAndroid;  // secret-like: never logged
    std::string appTokenIOS;
    std::string socialAppId;
};
