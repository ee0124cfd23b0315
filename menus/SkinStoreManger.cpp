/*
 * Lets the player page through the coaster skins, select an owned one, or unlock one by a rewarded
 * ad. The index current drives the pictures and the Buy or Select button, while the stored "rc_"
 * keys decide ownership. Buying remembers the product first, and the ad's callback then grants it,
 * stores it as chosen and refreshes the buttons.
 */
#include "menus/SkinStoreManger.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "play/AdsManagerPort.h"

namespace {

bool IsSkinPurchased(const char* key) { return engine::Prefs::GetString(key) == "Purchased"; }

}  // namespace

void SkinStoreManger::Start() {
    current = 0;
    // The first skin is given to the player at every start, so there is always one to select.
    engine::Prefs::SetString("rc_1", "Purchased");
    ShowOwned(true);
    SetShown(prvBtn, false);
}

void SkinStoreManger::Update() {
    // The paging buttons set one of these flags; with neither set, the pictures stay as they are.
    if (!moveF && !moveB) return;
    for (int i = 0; i < static_cast<int>(rCPopupImg.size()); ++i) SetShown(rCPopupImg, i, i == current);
}

void SkinStoreManger::ShowOwned(bool owned) {
    SetShown(BuyBtn, !owned);
    SetShown(SelectBtn, owned);
}

void SkinStoreManger::NextBtnClick() {
    if (current >= kLastSkin) return;
    ++current;
    if (current == kLastSkin) {
        SetShown(nextBtn, false);
    } else {
        SetShown(nextBtn, true);
        SetShown(prvBtn, true);
    }
    moveF = true;
    moveB = false;
    // Runs after current has moved, so Buy or Select matches the skin now in view.
    CheckItemPurchased(current);
}

void SkinStoreManger::prvBtnClick() {
    if (current == 0) return;
    --current;
    moveB = true;
    moveF = false;
    if (current == 0) {
        SetShown(prvBtn, false);
        CheckItemPurchased(0);
        ShowOwned(true);
    } else {
        SetShown(prvBtn, true);
        SetShown(nextBtn, true);
        CheckItemPurchased(current);
    }
}

void SkinStoreManger::CheckItemPurchased(int index) {
    switch (index) {
        case 0:
            if (IsSkinPurchased("rc_1")) ShowOwned(true);
            break;
        case 1:
            ShowOwned(IsSkinPurchased("rc_2"));
            break;
        case 2:
            ShowOwned(IsSkinPurchased("rc_3"));
            break;
        default:
            break;
    }
}

void SkinStoreManger::Select_Clicked() {
    // Skins are stored from 1 while current counts from 0: the second skin, current 1, is saved as
    // 2, the number SkinChanger looks for.
    engine::Prefs::SetInt("Owned", current + 1);
    if (price) price->setText("Selected");
}

void SkinStoreManger::OnBuy_Clicked() {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    if (current >= 0 && current < static_cast<int>(Selectable_RC.size()))
        _productID = Selectable_RC[static_cast<std::size_t>(current)];
    // The callback may run after this store is gone, so it holds a Ref and checks it; without the
    // store it returns false and grants nothing. The grant goes by _productID, not current, so
    // paging on meanwhile does not change which skin is unlocked.
    ads->ShowRewardedAd([store = engine::Ref<SkinStoreManger>(this)] {
        if (!store) return false;
        store->RewardGranted();
        return true;
    });
}

// The new skin is chosen at once; the browser on screen switches to Select.
void SkinStoreManger::RewardGranted() {
    AdsManagerPort* ads = AdsManagerPort::Instance;
    if (!ads) return;
    const auto unlock = [ads](const char* key, int skin, const char* event) {
        // The purchase mark has to be stored before the refresh two lines down, since
        // CheckItemPurchased reads it back to choose between Buy and Select.
        engine::Prefs::SetString(key, "Purchased");
        engine::Prefs::SetInt("Owned", skin);
        if (auto* browser = engine::FindObjectOfType<SkinStoreManger>()) browser->CheckItemPurchased(browser->current);
        ads->SetEvent(event);
    };
    // A product other than these two unlocks nothing.
    if (_productID == "rc_2") unlock("rc_2", 2, "Roller Coaster 2 Purchase Successful");
    if (_productID == "rc_3") unlock("rc_3", 3, "Roller Coaster 3 Purchase Successful");
}
