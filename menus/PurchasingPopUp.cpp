/*
 * Sets up the pop-up from isPurchase and carries a confirmed purchase to the vehicle panel.
 * Because the setup runs on enabling, both flags should be set before the pop-up is shown;
 * changing isPurchase later needs another PopUpInit call.
 */
#include "menus/PurchasingPopUp.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/ListAccess.h"
#include "menus/VehicleSelection.h"

void PurchasingPopUp::PopUpInit() {
    SetShown(noBtn, isPurchase);
    SetShown(yesBtn, isPurchase);
    SetShown(backBtn, !isPurchase);
    SetShown(storeBtn, !isPurchase);
    if (msg) msg->setText(isPurchase ? "Are You Sure ?" : "Not Enough Gold To Buy This \n Go To Store");
    if (title) title->setText(isPurchase ? "Confirmation" : "Warning");
}

void PurchasingPopUp::YesBtnClicked() {
    if (auto* vehicles = engine::FindObjectOfType<VehicleSelection>()) {
        if (PurchasingType)
            vehicles->PurchaseActiveVehicle();
        else
            vehicles->PurchaseActiveColor();
    }
    // The pop-up closes even when no vehicle panel was found and nothing was bought.
    gameObject().SetActive(false);
}

void PurchasingPopUp::NoBtnClicked() { BackBtnClicked(); }

void PurchasingPopUp::BackBtnClicked() { gameObject().SetActive(false); }

void PurchasingPopUp::StoreBtnClicked() { SetShown(storePop, true); }
