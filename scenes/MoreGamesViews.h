#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

// The more-games feed as the scenes carry it: the feed holder (MoreGameData) with its
// address and its interstitial and banner templates, and the menu's more-games panel.
namespace moregames {

// The setting that holds the feed's address.
inline constexpr std::string_view kFeedUrlKey = "MoreGamesFeedUrl";

// The address this run of the game fetches the feed from: the launch's own (the command
// line's --feed-url, a scenario's `feed`) when it gave one, else the setting; empty when
// neither is set, and then the feed is not requested.
std::string FeedAddress();
// The launch's own address, in force until the next call; none leaves it to the setting.
void SetLaunchFeedAddress(std::optional<std::string> address);

// The feed holder on a root object of the scene being built; the first one of the run
// survives and any later copy removes itself, so every scene a run may start at has one.
void AddMoreGameData();

// The menu's more-games panel (MoreGames_MainMenu with its item template) under parent:
// one promoted game's icon, which opens its store page, a download button, and a button
// that shows the more-games card.
void BuildMoreGamesPanel(engine::Transform& parent);

}  // namespace moregames
