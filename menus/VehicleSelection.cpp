/*
 * Shows one coaster at a time and sells coasters and body colours. Browsing changes Counter and
 * calls ShowVehicle, which redraws the panel and saves the selection. The buy buttons look up a
 * price and open the pop-up, and the PurchaseActive methods then record the ownership, take the
 * cash and refresh the locks. Ownership and the selected coaster and colour are kept in Prefs, and
 * the lock displays are redrawn from there.
 */
#include "menus/VehicleSelection.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "menus/MenuSounds.h"
#include "menus/PurchasingPopUp.h"
#include "menus/UIController.h"
#include "play/SoundController.h"
#include "progress/Constants.h"

namespace {

std::string VehicleKey(int index) { return "Vehicle_" + std::to_string(index); }
std::string ColorKey(int index) { return "Color_" + std::to_string(index); }

// A coaster or colour without a price in the designer's list is not for sale.
std::optional<int> PriceAt(const std::vector<int>& prices, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= prices.size()) return std::nullopt;
    return prices[static_cast<std::size_t>(index)];
}

void SetTappable(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool tappable) {
    if (engine::GameObject* object = EntryAt(list, index))
        if (auto* button = object->GetComponent<engine::Button>()) button->setInteractable(tappable);
}

}  // namespace

bool VehicleSelection::IsVehicleOwned(int index) { return engine::Prefs::GetInt(VehicleKey(index)) == 1; }
bool VehicleSelection::IsColorOwned(int index) { return engine::Prefs::GetInt(ColorKey(index)) == 1; }

void VehicleSelection::Awake() {
    ShowVehicle();
    soundController = SoundController::Find();
}

// The order matters. On a first launch Awake has already drawn coaster 0 as locked, since its key
// was not saved yet; InitVehicleLock writes the keys first, and the refreshes after it then show
// the right locks.
void VehicleSelection::Start() {
    InitVehicleLock();
    VehicleLowerLocksEnable();
    CenterLock();
    ColorEnable();
    InitCar();
}

void VehicleSelection::ShowVehicle() {
    for (const auto& vehicle : vehicleList) SetShown(vehicle, false);
    SetShown(vehicleList, Counter, true);
    // The saved selection follows the browsing, locked coasters included; for those CenterLock
    // keeps the continue button disabled.
    SetSelectedVehicle(Counter);
    StatsShow();
    CenterLock();
    ColorEnable();
}

void VehicleSelection::InitVehicleLock() {
    // The key of coaster 0 marks this setup as done, so coasters bought earlier are not locked
    // again on the next start.
    if (engine::Prefs::HasKey(VehicleKey(0))) return;
    engine::Prefs::SetInt(VehicleKey(0), 1);
    for (int i = 1; i < static_cast<int>(vehicle_LowerLockList.size()); ++i) engine::Prefs::SetInt(VehicleKey(i), 0);
}

void VehicleSelection::VehicleLowerLocksEnable() {
    for (int i = 0; i < static_cast<int>(vehicle_LowerLockList.size()); ++i)
        SetShown(vehicle_LowerLockList, i, !IsVehicleOwned(i));
}

void VehicleSelection::CenterLock() {
    const bool owned = IsVehicleOwned(Counter);
    SetShown(vehicle_CenterLock, !owned);
    SetShown(buyBtn, !owned);
    if (continueBtn)
        if (auto* button = continueBtn->GetComponent<engine::Button>()) button->setInteractable(owned);
    if (!vehicleBuy_txt) return;
    // A coaster without a price gets a blank label, not a 0.
    const std::optional<int> price = PriceAt(vehiclePriceList, Counter);
    vehicleBuy_txt->setText(price ? std::to_string(*price) : std::string());
}

// The two lists share the colour index: a ColorBtnList entry is visible while its colour is
// locked, and the ColorList entry's button works once the colour is owned.
void VehicleSelection::ColorEnable() {
    for (int i = 0; i < static_cast<int>(ColorBtnList.size()); ++i) {
        const bool owned = IsColorOwned(i);
        SetShown(ColorBtnList, i, !owned);
        SetTappable(ColorList, i, owned);
    }
}

void VehicleSelection::StatsShow() {
    for (const auto& stats : StatsList) SetShown(stats, false);
    SetShown(StatsList, Counter, true);
}

// Puts the colour material's main texture on the body's shared material, so everything drawn with
// that material changes too. A missing body, material or colour leaves the look as it was.
void VehicleSelection::PaintBody(int vehicleIndex, int colorIndex) {
    engine::MeshRenderer* body = EntryAt(vehicleBodyList, vehicleIndex);
    if (!body || !body->sharedMaterial() || colorIndex < 0 ||
        static_cast<std::size_t>(colorIndex) >= vehicleColorList.size())
        return;
    if (const engine::MaterialPtr& color = vehicleColorList[static_cast<std::size_t>(colorIndex)])
        body->sharedMaterial()->setMainTexture(color->mainTexture());
}

// The first coaster's body gets the stored colour, whichever coaster is shown.
void VehicleSelection::InitCar() { PaintBody(0, engine::Prefs::GetInt("SelectedVehicleColor")); }

void VehicleSelection::SetSelectedVehicle(int index) { engine::Prefs::SetInt("SelectedVehicle", index); }
void VehicleSelection::SetSelectedVehicleColor(int index) { engine::Prefs::SetInt("SelectedVehicleColor", index); }

void VehicleSelection::ArrowBtnClicked(const std::string& arrowName) {
    const int count = VehicleCount();
    if (count > 0) {
        // Wraps at both ends, and any name but "Left" steps right. Adding count keeps the left
        // step from going negative: with 5 coasters, Left from 0 gives (0 + 5 - 1) % 5 = 4, and a
        // right step from 4 gives 5 % 5 = 0.
        Counter = arrowName == "Left" ? (Counter + count - 1) % count : (Counter + 1) % count;
        ShowVehicle();
    }
    ButtonSound(soundController);
}

void VehicleSelection::DirectVehicleShow(int index) {
    if (index < 0 || index >= VehicleCount()) {
        engine::Log::Warning("There is no vehicle " + std::to_string(index) + " to show", this);
        return;
    }
    Counter = index;
    ShowVehicle();
    ButtonSound(soundController);
}

void VehicleSelection::ColorClicked(int index) {
    PaintBody(Counter, index);
    ButtonSound(soundController);
    SetSelectedVehicleColor(index);
}

// The cash is checked as the pop-up opens; the purchase itself does not check again.
void VehicleSelection::OpenPurchase(std::optional<int> price, bool vehicle, int index) {
    if (!price) {
        engine::Log::Warning(std::string(vehicle ? "Vehicle " : "Colour ") + std::to_string(index) +
                                 " has no price and cannot be bought",
                             this);
        return;
    }
    if (!purchasingPopUp) return;
    auto* popUp = purchasingPopUp->GetComponent<PurchasingPopUp>();
    if (!popUp) return;
    // Having exactly the price is enough: 5000 in cash buys a coaster that costs 5000.
    popUp->isPurchase = *price <= Constants::GetTotalCash();
    purchasingPopUp->SetActive(true);
    popUp->PurchasingType = vehicle;
}

void VehicleSelection::vehicleBuyBtnClicked() { OpenPurchase(PriceAt(vehiclePriceList, Counter), true, Counter); }

void VehicleSelection::ColorBuyBtnClicked(int index) {
    // Remembered for PurchaseActiveColor, which takes no index of its own.
    ColorCounter = index;
    OpenPurchase(PriceAt(colorPriceList, index), false, index);
}

// Buys the coaster that Counter points to when the call comes; without a price nothing is saved or
// charged. The ownership key is written before the refreshes because both of them read it back.
void VehicleSelection::PurchaseActiveVehicle() {
    const std::optional<int> price = PriceAt(vehiclePriceList, Counter);
    if (!price) return;
    engine::Prefs::SetInt(VehicleKey(Counter), 1);
    Constants::ConsumeTotalCash(*price);
    CenterLock();
    VehicleLowerLocksEnable();
}

void VehicleSelection::PurchaseActiveColor() {
    const std::optional<int> price = PriceAt(colorPriceList, ColorCounter);
    if (!price) return;
    engine::Prefs::SetInt(ColorKey(ColorCounter), 1);
    Constants::ConsumeTotalCash(*price);
    ColorEnable();
}

void VehicleSelection::ContinueBtnClicked() {
    ButtonSound(soundController);
    SetShown(loadingPanel, true);
}

void VehicleSelection::BackBtnClicked() {
    ButtonSound(soundController);
    SetShown(vehicleSelection_UI, false);
    SetShown(mainCam, true);
    // The menu has its own cash label, which would otherwise still show the amount from before a
    // purchase made here.
    if (UIController* menu = UIController::Find()) menu->UpdateTotalCashUI();
}

void VehicleSelection::BackBtnPopUp() {
    ButtonSound(soundController);
    SetShown(MsgPopUp, false);
}

void VehicleSelection::WatchVideoGetEnergy() { ButtonSound(soundController); }
void VehicleSelection::UnlimitedEnergyClicked() { ButtonSound(soundController); }
