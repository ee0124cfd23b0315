#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The confirmation pop-up of a purchase in the vehicle panel. Shown with isPurchase set
// (the cash covers the price) it asks "Are You Sure ?"; otherwise it warns that the cash
// is not enough and offers the store.
class PurchasingPopUp : public engine::Component {
public:
    bool isPurchase = false;
    bool PurchasingType = false;  // true: a vehicle; false: a colour
    engine::Ref<engine::Text> msg;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> noBtn;
    engine::Ref<engine::GameObject> yesBtn;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::GameObject> storeBtn;
    engine::Ref<engine::GameObject> storePop;

    void PopUpInit();
    void YesBtnClicked();
    void NoBtnClicked();
    void BackBtnClicked();
    void StoreBtnClicked();

protected:
    void OnEnable() override { PopUpInit(); }
};
