#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/platform/XmlDocument.h"
#include "services/MoreGamesFeed.h"
#include "services/MoreGamesPicture.h"
#include "services/MoreGames_Loading.h"

namespace engine {
class GameObject;
}

// The more-games feed of the whole game: once per run it fetches the makers' list of their
// other games (an XML document at URL), leaves out this very game, fetches each game's
// icon, and serves the more-games views: the menu panel, the card, and the more-games
// interstitial and banner it attaches under the ads manager's UI root. The first one
// created survives every scene load; any later copy removes itself. The per-slot texts
// (GameIcon, GameScreenshot, PlayStoreLink, GameName, GameBundleIds, RattingNum) and their
// ElementLength and count are those of the last reading (MoreGamesFeed::SlotTexts).
class MoreGameData : public engine::Component, public MoreGamesFeed::SlotTexts {
public:
    using PicturePtr = MoreGamesPicture::PicturePtr;

    std::string URL;
    std::optional<engine::XmlDocument> xmlDocLocal;
    std::vector<engine::XmlElement> Game;
    std::vector<PicturePtr> Icons;              // null until the slot's icon has arrived
    std::vector<PicturePtr> ScreenShots_Saved;  // null until the slot's picture has arrived
    std::string AccountTitle;
    static inline MoreGameData* Instance = nullptr;
    int gameIndex = 0;
    int gameRandomCount = 0;
    engine::Prefab InterstitialTop;
    engine::Prefab InterstitialBottom;
    bool IsIntertitial = false;
    engine::Ref<engine::GameObject> tempInterstitial;
    engine::Prefab BannerTop;
    engine::Prefab BannerBottom;
    bool IsBanner = false;
    engine::Ref<engine::GameObject> tempBanner;

    // Whether the icon of the slot gameIndex has arrived.
    bool IsReady() const;
    // Picks the card's game: a random slot whose name is not too like this game's own.
    void SetGameIndex();
    // The card's record for the slot gameIndex.
    Lumora::MoreGames_Loading::Data LoadingData() const;
    // One random pick of SetGameIndex: sets gameIndex and answers how alike the slot's name is.
    int gameMatchLength();

    void ShowMoreGamesInterstitial();
    void HideMoreGamesInterstitial();
    void ShowMoreGamesBanner();
    void HideMoreGamesBanner();
    // Whether the UI root carries the ads manager: the top placements are used then.
    static bool TopPositon(const engine::GameObject& temp);
    void OpenUrl(const std::string& URL);
    void SetMoreGamePanel(int index);
    // Fetches the picture at URL into slot index of ScreenShots_Saved.
    engine::Routine GetGameScreenShot(std::string URL, int index);

    // The attempts SetGameIndex makes at most before the last pick stands.
    static constexpr int kMostPicks = 31;
    // The feed's text is logged up to this many bytes.
    static constexpr std::size_t kLoggedFeedBytes = 4096;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ReadFeed();
    engine::Routine GetGameIcon(int slot);
    // Fetches a picture into one slot of a picture array; whatever fails leaves an empty picture.
    engine::Routine FetchPicture(std::string address, std::vector<PicturePtr>& into, int slot);
    // Shows a more-games overlay under the ads manager's UI root, unless one is up.
    void ShowOverlay(const engine::Prefab& top, const engine::Prefab& bottom, engine::Ref<engine::GameObject>& shown);
};
