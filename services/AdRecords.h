#pragma once

#include <string>

// What the advertising network hands over with its notifications.

// Why a load or a show did not happen.
struct AdError {
    int code = 0;
    std::string description;
};

// The reward a rewarded video grants, as the network's placement names it.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};
