/*
 * Fetches a feed of other games, then their icons and screenshots, and puts cards for them on
 * screen. Start launches ReadFeed, which fills the slot texts and starts one routine per picture.
 * SetGameIndex then picks a slot, IsReady tells when its icon has arrived, and LoadingData gathers
 * what the card displays, all through the shared gameIndex. The interstitial and the banner are
 * overlays made from prefabs, each with a flag for the request and a Ref for the object. One
 * instance serves the whole run and survives scene loads.
 */
#include "services/MoreGameData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebClient.h"
#include "engine/render/PictureDecoder.h"
#include "play/AdsManagerPort.h"
#include "services/MoreGamesCanvas.h"
#include "services/MoreGamesFeed.h"
#include "services/MoreGamesNameMatch.h"
#include "services/MoreGamesPicture.h"
#include "services/MoreGamesRating.h"
#include "services/MoreGamesText.h"

namespace {

using PicturePtr = MoreGameData::PicturePtr;

// A slot's text, empty outside the slots.
const std::string& SlotText(const std::vector<std::string>& texts, int slot) {
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const std::string none;
    return slot >= 0 && slot < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(slot)] : none;
}

PicturePtr SlotPicture(const std::vector<PicturePtr>& pictures, int slot) {
    return slot >= 0 && slot < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace

void MoreGameData::Awake() {
    if (Instance) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MoreGameData::Start() {
    // A duplicate turned away in Awake must not request the feed a second time.
    if (Instance == this) StartRoutine(ReadFeed());
}

void MoreGameData::OnDestroy() {
    // A duplicate's destruction also comes through here and must leave the real instance
    // registered.
    if (Instance == this) Instance = nullptr;
}

engine::Routine MoreGameData::ReadFeed() {
    if (URL.empty()) {
        engine::Log::Info("More games: no feed address is set (the setting \"MoreGamesFeedUrl\"), so the feed is not "
                          "requested");
        co_return;
    }
    // The shared pointer lives in the routine's frame and keeps the request alive across the
    // waits; text below refers into its body.
    const std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Get(URL, engine::WebLimits{engine::WebClient::kTextLimit});
    // Checked once a frame by hand: GCC 12 mishandles a capturing lambda made inside a
    // co_await (co_await WaitUntil([request] {...}) frees the request under our feet).
    while (!request->isDone()) co_await engine::NextFrame();
    const std::string& text = request->body();
    // Logged before the success check, so that the body of a failed answer can be read in the log
    // too.
    engine::Log::Info(MoreGamesText::Excerpt(text, kLoggedFeedBytes), this);
    if (!request->succeeded()) {
        engine::Log::Warning("More games: the feed at " + URL + " could not be fetched: " + request->error(), this);
        co_return;
    }

    MoreGamesFeed::Reading reading = MoreGamesFeed::Read(text, engine::Application::identifier());
    xmlDocLocal = std::move(reading.document);
    Game = std::move(reading.games);
    if (!xmlDocLocal) {
        engine::Log::Warning("More games: " + reading.slots.fault, this);
        co_return;
    }
    MoreGamesFeed::Slots& slots = reading.slots;
    static_cast<MoreGamesFeed::SlotTexts&>(*this) = std::move(static_cast<MoreGamesFeed::SlotTexts&>(slots));
    // A null entry means that the picture has not arrived, which is what IsReady tests. The lists
    // need their full size before the routines start, since FetchPicture drops a picture whose
    // slot lies outside them.
    Icons.assign(static_cast<std::size_t>(ElementLength), nullptr);
    ScreenShots_Saved.assign(static_cast<std::size_t>(ElementLength), nullptr);
    // The texts read up to the cut are kept, but no picture is requested, so every icon stays null
    // and IsReady stays false.
    if (!slots.complete) {
        engine::Log::Warning("More games: the feed at " + URL + " is cut short: " + slots.fault, this);
        co_return;
    }

    // The routines are started without being awaited, so the downloads overlap and may finish in
    // any order; each writes to its own slot only.
    for (int slot = 0; slot < ElementLength; ++slot) {
        engine::Log::Info("process games", this);
        StartRoutine(GetGameIcon(slot));
        if (const std::string& screenshot = SlotText(GameScreenshot, slot); !screenshot.empty())
            StartRoutine(GetGameScreenShot(screenshot, slot));
    }
}

engine::Routine MoreGameData::GetGameIcon(int slot) {
    const std::string address = SlotText(GameIcon, slot);
    // This game's own slot has no icon to fetch.
    if (address.empty()) co_return;
    co_await FetchPicture(address, Icons, slot);
}

// The address is taken by value because the routine outlives the call and must not depend on the
// caller's string.
engine::Routine MoreGameData::GetGameScreenShot(std::string URL, int index) {
    co_await FetchPicture(std::move(URL), ScreenShots_Saved, index);
}

// The list is held by reference across many frames, so it has to live as long as the routine; both
// callers pass members of this component.
engine::Routine MoreGameData::FetchPicture(std::string address, std::vector<PicturePtr>& into, int slot) {
    const std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Get(address, engine::WebLimits{engine::WebClient::kPictureLimit});
    while (!request->isDone()) co_await engine::NextFrame();
    PicturePtr picture;
    std::string why;
    if (!request->succeeded()) {
        why = request->error();
    } else if (std::optional<engine::Picture> decoded = engine::DecodePicture(request->body(), why)) {
        picture = std::make_shared<const engine::Picture>(std::move(*decoded));
    }
    if (!picture) {
        engine::Log::Warning("More games: the picture at " + address + " is left empty: " + why, this);
        // A failed download or an undecodable picture still fills its slot, with the empty picture
        // in place of null, so that whoever waits on IsReady is not held up by one bad address.
        picture = MoreGamesPicture::Empty();
    }
    if (slot >= 0 && slot < static_cast<int>(into.size())) into[static_cast<std::size_t>(slot)] = std::move(picture);
}

bool MoreGameData::IsReady() const { return SlotPicture(Icons, gameIndex) != nullptr; }

// Does more than measure: it first moves gameIndex to a random slot, then returns how many
// positions that slot's name shares with this product's name.
int MoreGameData::gameMatchLength() {
    gameIndex = engine::Random::Range(0, ElementLength);
    const int shared =
        MoreGamesNameMatch::SharedPositions(engine::Application::productName(), SlotText(GameName, gameIndex));
    engine::Log::Info("math Count :" + std::to_string(shared), this);
    return shared;
}

// Picks at random until a slot's name is unlike this game's and not empty. The number of attempts
// is capped, so the loop ends even when no slot qualifies, with gameIndex on the last one tried.
// gameRandomCount holds the picks refused before the current one: 2 when the third is accepted.
void MoreGameData::SetGameIndex() {
    gameIndex = 0;
    for (int attempt = 0; attempt < kMostPicks; ++attempt) {
        gameRandomCount = attempt;
        const bool unlike = gameMatchLength() <= MoreGamesNameMatch::kMostSharedPositions;
        // This game's own slot has no name and never gets an icon: a card that chose it would
        // wait for good, and so would every later card and menu panel, which all wait for the
        // chosen slot's icon. It is passed over like a look-alike.
        if (unlike && !SlotText(GameName, gameIndex).empty()) return;
    }
}

// Choose the slot with SetGameIndex and wait for IsReady before calling this. IsReady covers the
// icon only, so the screenshot may still be null at that point.
Lumora::MoreGames_Loading::Data MoreGameData::LoadingData() const {
    Lumora::MoreGames_Loading::Data data;
    data.account = AccountTitle;
    data.title = SlotText(GameName, gameIndex);
    data.icon = MoreGamesPicture::SpriteOf(SlotPicture(Icons, gameIndex), data.title + " icon");
    data.splash = MoreGamesPicture::SpriteOf(SlotPicture(ScreenShots_Saved, gameIndex), data.title + " picture");
    data.downnloadLink = SlotText(PlayStoreLink, gameIndex);
    data.rateValue = MoreGamesRating::StarFill(SlotText(RattingNum, gameIndex));
    return data;
}

bool MoreGameData::TopPositon(const engine::GameObject& temp) { return temp.GetComponent<AdsManagerPort>() != nullptr; }

void MoreGameData::ShowOverlay(const engine::Prefab& top, const engine::Prefab& bottom,
                               engine::Ref<engine::GameObject>& shown) {
    engine::GameObject* root = MoreGamesCanvas::Get();
    // The Ref doubles as a guard: while an overlay stands, no second one is made over it. It is
    // set only after the object has been created and activated.
    if (!root || shown) return;
    const engine::Prefab& placement = TopPositon(*root) ? top : bottom;
    engine::GameObject& overlay = engine::Instantiate(placement, &root->transform());
    overlay.SetActive(true);
    shown = overlay;
}

void MoreGameData::ShowMoreGamesInterstitial() {
    // The flag makes repeated requests harmless; only HideMoreGamesInterstitial clears it and lets
    // the next one through.
    if (IsIntertitial) return;
    IsIntertitial = true;
    ShowOverlay(InterstitialTop, InterstitialBottom, tempInterstitial);
}

void MoreGameData::ShowMoreGamesBanner() {
    if (IsBanner) return;
    IsBanner = true;
    // An interstitial already on screen keeps the banner from being created.
    if (tempInterstitial) return;
    ShowOverlay(BannerTop, BannerBottom, tempBanner);
}

namespace {

// Hides the overlay at once, whenever the destruction itself takes place, and empties the Ref so
// that ShowOverlay can make a new one. Calling it with nothing shown is harmless.
void TakeAway(engine::Ref<engine::GameObject>& shown) {
    if (!shown) return;
    shown->SetActive(false);
    engine::GameObject::Destroy(*shown);
    shown.reset();
}

}  // namespace

void MoreGameData::HideMoreGamesInterstitial() {
    IsIntertitial = false;
    TakeAway(tempInterstitial);
}

void MoreGameData::HideMoreGamesBanner() {
    // Cleared even when no banner was made, so the next request is always taken up.
    IsBanner = false;
    TakeAway(tempBanner);
}

void MoreGameData::OpenUrl(const std::string& URL) { engine::Application::OpenURL(URL); }

void MoreGameData::SetMoreGamePanel(int index) { engine::Log::Info("Index =" + std::to_string(index), this); }
