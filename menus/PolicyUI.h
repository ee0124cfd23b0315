#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

// The button that opens the privacy policy of the publisher account the game is released
// under. Nine accounts share seven pages: accounts 4 and 5 have one, and so have 7 and 8.
class PolicyUI : public engine::Component {
public:
    enum class Accounts { None, Publisher1, Publisher2, Publisher3, Publisher4, Publisher5,
                          Publisher6, Publisher7, Publisher8, Publisher9 };

    Accounts accountName = Accounts::None;

    void PrivacyPolicyBtn();

    // The account's privacy-policy address; empty for None.
    static std::optional<std::string> PolicyPageOf(Accounts account);
};
