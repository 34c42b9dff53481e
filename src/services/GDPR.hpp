#pragma once
// Consent: the preference key that records the player's acceptance of the privacy terms, and the
// privacy-policy button. The loader's consent pop-up carries this component so its button reaches
// "GDPR.OnPrivacyPolicyClick".
#include <string>

#include "engine/Engine.hpp"

class GDPR final : public engine::Component {
public:
    // Holds 1 once the player accepted the privacy terms.
    static constexpr const char* GDPR_KEY = "gdpr_accept_qx";

    const char* TypeName() const override { return "GDPR"; }
    const engine::OpTable* GetOps() const override;

    // Opens the configured privacy-policy page in the system browser.
    void OnPrivacyPolicyClick();

    // Whether `url` may be handed to the system browser: an https:// address with a host, or an
    // http://localhost one (local test servers), made only of printable ASCII without spaces or quotes.
    static bool IsOpenableUrl(const std::string& url);
};
