/*
 * Presents one promoted game on the card. Each OnEnable wires the buttons and starts
 * PresentChosenGame, which waits for the feed, has it pick a game, waits for that game's icon,
 * then copies the record into myData and calls Show. The download button reads myData, while the
 * exit button goes back through MoreGameData.
 */
#include "services/MoreGames_Loading.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/MoreGameData.h"

namespace Lumora {
namespace {

bool FeedReady() { return MoreGameData::Instance && MoreGameData::Instance->IsReady(); }

}  // namespace

void MoreGames_Loading::OnEnable() {
    engine::Log::Info("Start More Games", this);
    if (download) {
        // Cleared first, so enabling the card again does not make one tap open the page twice.
        download->onClick.RemoveAllListeners();
        download->onClick.AddListener("MoreGames_Loading.OnDownloadButtonClick()",
                                      [card = engine::Ref<MoreGames_Loading>(this)] {
                                          if (card) card->OnDownloadButtonClick();
                                      });
    }
    if (ExitButton)
        ExitButton->onClick.AddListener("MoreGames_Loading.OnExitButton()",
                                        [card = engine::Ref<MoreGames_Loading>(this)] {
                                            if (card) card->OnExitButton();
                                        });
    StartRoutine(PresentChosenGame());
}

engine::Routine MoreGames_Loading::PresentChosenGame() {
    // Checked once: without a feed at this moment the routine ends and the card is left as it is.
    if (!MoreGameData::Instance) co_return;
    while (!FeedReady()) co_await engine::NextFrame();
    // Instance needs no new null check here, as FeedReady has just tested it and nothing is
    // awaited in between.
    MoreGameData::Instance->SetGameIndex();
    // The new pick may be a game whose icon is still on its way, or this game's own empty slot.
    while (!FeedReady()) co_await engine::NextFrame();
    // No wait separates this from Show, so the download link and the game on display change
    // together.
    myData = MoreGameData::Instance->LoadingData();
    Show();
}

void MoreGames_Loading::Show() {
    if (account) account->setText(myData.account);
    if (title) title->setText(myData.title);
    // A picture the game lacks leaves the card's own art in its place.
    if (icon && myData.icon) icon->setSprite(myData.icon);
    if (splash && myData.splash) splash->setSprite(myData.splash);
    if (stars) stars->setFillAmount(myData.rateValue);
}

void MoreGames_Loading::OnDownloadButtonClick() { engine::Application::OpenURL(myData.downnloadLink); }

void MoreGames_Loading::OnExitButton() {
    if (MoreGameData::Instance) MoreGameData::Instance->HideMoreGamesInterstitial();
}

}  // namespace Lumora
