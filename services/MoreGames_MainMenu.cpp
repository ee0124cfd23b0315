/*
 * Builds hidden items from the feed and reveals one of them. Start launches a routine that waits
 * for the feed, makes items through CreateForSlot and Create, then calls ShowItems to pick one.
 * gamesList and itemSlots_ run in parallel and shownPosition_ indexes both, which is how
 * DownloadGameButton gets from the visible item back to its feed slot. ShowItem repeats the random
 * pick in a loop and adds a slide-in.
 */
#include "services/MoreGames_MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/TransformTweens.h"
#include "engine/ui/Tween.h"
#include "progress/StoreAddresses.h"
#include "services/MoreGameData.h"
#include "services/MoreGamesList.h"

namespace Lumora {
namespace {

bool FeedReady() { return MoreGameData::Instance && MoreGameData::Instance->IsReady(); }

// The identifier as the value of a query key: every byte but the unreserved ones is
// percent-encoded, so a feed's identifier cannot add keys to the store's address.
std::string QueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High half of the byte first: '&' is 0x26 and becomes %26.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace

void MoreGames_MainMenu::Start() { StartRoutine(BuildWhenReady()); }

engine::Routine MoreGames_MainMenu::BuildWhenReady() {
    if (!MoreGameData::Instance) co_return;
    while (!FeedReady()) co_await engine::NextFrame();
    // Both lists are emptied together, because their entries must keep matching by position.
    gamesList.clear();
    itemSlots_.clear();
    const MoreGameData& feed = *MoreGameData::Instance;
    // Only the icons here by now make items; later ones are not added.
    for (int slot = 0; slot < feed.ElementLength && slot < static_cast<int>(feed.Icons.size()); ++slot)
        if (feed.Icons[static_cast<std::size_t>(slot)]) CreateForSlot(slot);
    ShowItems();
}

void MoreGames_MainMenu::CreateForSlot(int slot) {
    const MoreGameData& feed = *MoreGameData::Instance;
    const auto at = static_cast<std::size_t>(slot);
    const std::size_t before = gamesList.size();
    Create(feed.GameName[at], feed.Icons[at], feed.PlayStoreLink[at]);
    // Create adds nothing for an empty name or an unfit template, so the slot is recorded only if
    // the list grew. If slot 1 of slots 0 to 2 has no name, itemSlots_ holds 0 and 2, and position
    // 1 leads to slot 2.
    if (gamesList.size() > before) itemSlots_.push_back(slot);
}

void MoreGames_MainMenu::Create(const std::string& Name, const MoreGamesPicture::PicturePtr& Icon,
                                const std::string& Link) {
    if (Name.empty()) return;
    engine::Transform* parent = itemsParent ? &itemsParent->transform() : nullptr;
    engine::GameObject& item = engine::Instantiate(gameItemTemplate, parent);
    auto* listItem = item.GetComponent<MoreGamesList>();
    if (!listItem) {
        engine::Log::Warning("More games: the item template '" + gameItemTemplate.name + "' carries no MoreGamesList",
                             this);
        // The copy already exists by now and would otherwise stay in the panel as an item nobody
        // tracks.
        engine::GameObject::Destroy(item);
        return;
    }
    item.transform().setLocalScale(glm::vec3(1.0f));
    currentGame = listItem;
    listItem->myData = Data{Name, MoreGamesPicture::SpriteOf(Icon, Name + " icon"), Link};
    listItem->SetDetail();
    item.setName(Name);
    // Items start hidden; MakeShown turns on the chosen one.
    item.SetActive(false);
    gamesList.emplace_back(listItem);
}

void MoreGames_MainMenu::ShowItems() {
    // With i above 0 the pick is skipped and currentRandomGame is used as it stands, so it must
    // already be a valid index into gamesList.
    if (i <= 0) {
        randomGames[0] = engine::Random::Range(0, static_cast<int>(gamesList.size()));
        currentRandomGame = randomGames[0];
    }
    if (gamesList.empty()) {
        engine::Log::Info("Games Not Available", this);
        return;
    }
    MakeShown(currentRandomGame);
}

// The position must be within gamesList, as it is not checked. The item shown before is not hidden
// here; ShowItem does that itself before calling.
void MoreGames_MainMenu::MakeShown(int position) {
    shownPosition_ = position;
    currentGame = gamesList[static_cast<std::size_t>(position)];
    if (currentGame) currentGame->gameObject().SetActive(true);
}

// Runs until the list is empty. The pick may fall on the same game again, which is then hidden,
// shown and slid in anew.
engine::Routine MoreGames_MainMenu::ShowItem() {
    for (;;) {
        if (shownPosition_ >= 0 && currentGame) currentGame->gameObject().SetActive(false);
        if (gamesList.empty()) co_return;
        MakeShown(engine::Random::Range(0, static_cast<int>(gamesList.size())));
        if (currentGame) SlideIn(currentGame->gameObject());
        co_await engine::WaitForSeconds(swipeTime);
    }
}

void MoreGames_MainMenu::SlideIn(engine::GameObject& item) {
    // The tween is reused when the item already has one, so repeated turns do not pile up
    // components.
    auto* slide = item.GetComponent<engine::TweenPosition>();
    if (!slide) slide = &item.AddComponent<engine::TweenPosition>();
    slide->from = glm::vec3(kSlideInFrom, 0.0f, 0.0f);
    slide->to = glm::vec3(0.0f);
    slide->setDuration(kSlideInSeconds);
    slide->setMethod(engine::Tween::Method::EaseOutBack);
    slide->setIgnoreTimeScale(false);
    // Moves the item to the starting point at once, before the tween's first step.
    item.transform().setLocalPosition(slide->from);
    slide->ResetToBeginning();
    slide->PlayForward();
}

void MoreGames_MainMenu::DownloadGameButton() {
    if (gamesList.empty() || shownPosition_ < 0 || !MoreGameData::Instance) {
        engine::Application::OpenURL(StoreAddresses::kPublisherGames);
        return;
    }
    // Goes from position to slot to identifier, so the store page is built from the bundle id and
    // not from the link the item itself opens.
    const int slot = itemSlots_[static_cast<std::size_t>(shownPosition_)];
    const std::string& bundleId = MoreGameData::Instance->GameBundleIds[static_cast<std::size_t>(slot)];
    engine::Application::OpenURL(StoreAddresses::DetailsPageOf(QueryValue(bundleId)));
}

}  // namespace Lumora
