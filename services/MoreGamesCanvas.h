#pragma once

#include <functional>
#include <utility>

namespace engine {
class GameObject;
}

// The UI root the ads manager keeps for its overlays (its GetCanvas), as the more-games
// views reach it: the ads manager installs its GetCanvas here when it is created and
// takes it away when it is destroyed, so the feed needs nothing else of it. Without an
// ads manager there is no root, and the more-games interstitial and banner are not shown.
class MoreGamesCanvas {
public:
    MoreGamesCanvas() = delete;

    using Source = std::function<engine::GameObject*()>;

    static void Use(Source source) { source_ = std::move(source); }
    // The ads manager's UI root, or null.
    static engine::GameObject* Get() { return source_ ? source_() : nullptr; }

private:
    static inline Source source_;
};
