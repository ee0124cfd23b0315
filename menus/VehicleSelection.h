/*
 * Holds the state and scene references of a shop panel built on parallel lists: one index picks a
 * coaster's object, body, stats, lock and price, and another picks a colour's material, buttons
 * and price. Awake and Start set the panel up; after that the button handlers change an index and
 * refresh what depends on it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/CoasterBody.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SoundController;

// The vehicle panel: the coasters one at a time with their stats, browsing, buying locked
// coasters and body colours with cash through the confirmation pop-up, and continuing to
// the loading panel with an owned coaster. Ownership lives under "Vehicle_<i>" and
// "Color_<c>"; coaster 0 is owned from the start.
class VehicleSelection : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> vehicleList;
    std::vector<engine::Ref<CoasterBody>> vehicleBodyList;
    std::vector<CoasterMaterialPtr> vehicleColorList;
    // Index of the coaster on show; the arrows and DirectVehicleShow keep it within vehicleList.
    int Counter = 0;
    // Index of the colour whose buy button was pressed last, which is the one PurchaseActiveColor
    // buys.
    int ColorCounter = 0;
    engine::Ref<SoundController> soundController;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> vehicleSelection_UI;
    engine::Ref<engine::GameObject> MsgPopUp;
    engine::Ref<engine::GameObject> mainCam;
    // Locks shown for coasters not yet owned. The length also decides how far InitVehicleLock goes
    // in writing coasters as locked.
    std::vector<engine::Ref<engine::GameObject>> vehicle_LowerLockList;
    std::vector<engine::Ref<engine::GameObject>> ColorBtnList;
    std::vector<engine::Ref<engine::GameObject>> ColorList;
    engine::Ref<engine::GameObject> vehicle_CenterLock;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<engine::Text> vehicleBuy_txt;
    std::vector<engine::Ref<engine::GameObject>> StatsList;
    // Prices in cash by coaster index: with these defaults coaster 1 costs 6000.
    std::vector<int> vehiclePriceList{5000, 6000, 7000, 8000, 10000};
    std::vector<int> colorPriceList{1000, 1500, 2000, 2500, 3000};
    engine::Ref<engine::GameObject> purchasingPopUp;

    void ShowVehicle();
    void InitVehicleLock();
    void VehicleLowerLocksEnable();
    void CenterLock();
    void ColorEnable();
    void StatsShow();
    void InitCar();
    void SetSelectedVehicle(int index);
    void SetSelectedVehicleColor(int index);
    void ArrowBtnClicked(const std::string& arrowName);
    void DirectVehicleShow(int index);
    void ColorClicked(int index);
    void vehicleBuyBtnClicked();
    void ColorBuyBtnClicked(int index);
    void PurchaseActiveVehicle();
    void PurchaseActiveColor();
    void ContinueBtnClicked();
    void BackBtnClicked();
    void BackBtnPopUp();
    void WatchVideoGetEnergy();
    void UnlimitedEnergyClicked();

    static bool IsVehicleOwned(int index);
    static bool IsColorOwned(int index);

protected:
    void Awake() override;
    void Start() override;

private:
    int VehicleCount() const { return static_cast<int>(vehicleList.size()); }
    void PaintBody(int vehicleIndex, int colorIndex);
    // The caller has already looked up the price; index only names the item in the warning when
    // there is none.
    void OpenPurchase(std::optional<int> price, bool vehicle, int index);
};
