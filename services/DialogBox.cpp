/*
 * Fills the game's pop-up dialog and carries out its buttons. Awake wires the buttons; a
 * SetPopUpDetails call names the object, fills the texts, arranges the elements and reports the
 * dialog to analytics. The object's name is what tells the dialog's kind, so the positive button
 * reads it back to choose its action. The remove-ads reward comes through the ads manager,
 * possibly after the dialog is gone, so it is handled without the dialog.
 */
#include "services/DialogBox.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/StoreAddresses.h"
#include "services/AdsManager.h"

namespace {

// A null element is skipped, as in the helpers below, so a dialog may leave parts out.
template <class T>
void SetActive(const engine::Ref<T>& element, bool active) {
    if (element) element->gameObject().SetActive(active);
}

// Moves an element sideways to x, keeping its height.
template <class T>
void PlaceAcross(const engine::Ref<T>& element, float x) {
    if (!element) return;
    if (auto* rect = element->gameObject().template GetComponent<engine::RectTransform>())
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

void SetCaption(const engine::Ref<engine::Button>& button, const std::string& caption) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) label->setText(caption);
}

}  // namespace

void DialogBox::Awake() {
    // The listeners hold a Ref instead of a bare pointer, so a click that comes after the dialog
    // is destroyed does nothing.
    if (positiveButton)
        positiveButton->onClick.AddListener("DialogBox.PositiveButtonCallBack()",
                                            [dialog = engine::Ref<DialogBox>(this)] {
                                                if (dialog) dialog->PositiveButtonCallBack();
                                            });
    if (negativeButton)
        negativeButton->onClick.AddListener("DialogBox.NegativeButtonCallBack()",
                                            [dialog = engine::Ref<DialogBox>(this)] {
                                                if (dialog) dialog->NegativeButtonCallBack();
                                            });
    // autoDestroy is read only here, so setting it after Awake starts no timer.
    if (autoDestroy) Invoke([this] { engine::GameObject::Destroy(gameObject()); }, kAutoDestroySeconds);
}

void DialogBox::SetHeadingAndPicture(const std::string& popUpName, const std::string& heading,
                                     const engine::SpritePtr& image) {
    gameObject().setName(popUpName);
    SetText(headingText, heading);
    if (image) {
        if (displayImage) {
            displayImage->setSprite(image);
            displayImage->SetNativeSize();
        }
        // With a picture, the positions of texts and buttons stay as the template has them.
        return;
    }
    // Without a picture the texts take the middle and the buttons stand either side of it.
    SetActive(displayImage, false);
    PlaceAcross(instructionText, 0.0f);
    PlaceAcross(headingText, 0.0f);
    PlaceAcross(positiveButton, -kButtonOffsetWithoutPicture);
    PlaceAcross(negativeButton, kButtonOffsetWithoutPicture);
}

// Has to follow SetHeadingAndPicture, which without a picture puts this button at -150; here it
// moves to 0, the middle.
void DialogBox::LeaveOnlyThePositiveButton(const std::string& positiveButtonText) {
    SetActive(negativeButton, false);
    PlaceAcross(positiveButton, 0.0f);
    SetCaption(positiveButton, positiveButtonText);
}

void DialogBox::LogShown(const std::string& heading) const {
    // The heading goes out as the event name with a constant value of 0; with no manager nothing
    // is logged.
    if (AdsManager* ads = AdsManager::Instance) ads->SetEventWithParam("DailogBox ", heading, 0);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& negativeButtonText,
                                const std::string& instruction, const engine::SpritePtr& image,
                                const std::string& bottomLine) {
    SetHeadingAndPicture(popUpName, heading, image);
    SetText(instructionText, instruction);
    // bottomLine counts only when hasBottomLine is set; otherwise the text is dropped and its
    // label hidden.
    if (hasBottomLine)
        SetText(bottomLineText, bottomLine);
    else
        SetActive(bottomLineText, false);
    SetCaption(positiveButton, positiveButtonText);
    SetCaption(negativeButton, negativeButtonText);
    LogShown(heading);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const std::string& instruction,
                                const engine::SpritePtr& image) {
    SetHeadingAndPicture(popUpName, heading, image);
    SetText(instructionText, instruction);
    LeaveOnlyThePositiveButton(positiveButtonText);
    LogShown(heading);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, const engine::SpritePtr& image) {
    SetHeadingAndPicture(popUpName, heading, image);
    SetActive(instructionText, false);
    LeaveOnlyThePositiveButton(positiveButtonText);
    LogShown(heading);
}

void DialogBox::PositiveButtonCallBack() {
    // Names other than the two below have no action of their own, and the dialog just closes.
    const std::string& kind = gameObject().name();
    if (kind == "RateUsPopUp") {
        engine::Application::OpenURL(StoreAddresses::DetailsPageOf(engine::Application::identifier()));
        // Records the click, not a rating: the flag is stored whatever the player does on the
        // store page.
        engine::Prefs::SetString("RateUsClicked", "true");
    } else if (kind == "RemoveAdsPopUp") {
        if (AdsManager* ads = AdsManager::Instance) {
            // Subscribed before the ad is requested, so a reward granted during the call is not
            // missed. The handler is static because the dialog is destroyed below without waiting
            // for the reward.
            ads->onRewardedVideoCallBack.SubscribeOnce(&DialogBox::Instance_OnPurchaseSucceedCallBack);
            ads->ShowRewardedAd();
        }
    }
    engine::GameObject::Destroy(gameObject());
}

void DialogBox::NegativeButtonCallBack() { engine::GameObject::Destroy(gameObject()); }

bool DialogBox::Instance_OnPurchaseSucceedCallBack(const AdPlacement& /*placement*/) {
    // Stored only when a reward arrives, so pressing the button alone leaves the setting
    // unchanged.
    engine::Prefs::SetString("RemoveAds", "true");
    return true;
}
