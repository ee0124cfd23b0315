#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "services/AdRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The game's modal dialog. Its kind is its object's name ("RateUsPopUp", "RemoveAdsPopUp",
// "IPPermission", "AgePopUp", "Consent"), given by SetPopUpDetails; the buttons act by it.
// Either button closes the dialog.
class DialogBox : public engine::Component {
public:
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::Button> negativeButton;
    engine::Ref<engine::Text> bottomLineText;
    bool autoDestroy = false;
    bool hasBottomLine = false;

    static constexpr float kAutoDestroySeconds = 2.0f;
    // Where the buttons go when there is no picture beside the text.
    static constexpr float kButtonOffsetWithoutPicture = 150.0f;

    // Two buttons, a body text, an optional picture (null for none) and a bottom line.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& negativeButtonText,
                         const std::string& instruction, const engine::SpritePtr& image,
                         const std::string& bottomLine);
    // One button, with a body text.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& instruction,
                         const engine::SpritePtr& image);
    // One button, no body text.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const engine::SpritePtr& image);

    void PositiveButtonCallBack();
    void NegativeButtonCallBack();
    // The remove-ads reward: it outlives its dialog, so it touches only the store.
    static bool Instance_OnPurchaseSucceedCallBack(const AdPlacement& placement);

protected:
    void Awake() override;

private:
    void SetHeadingAndPicture(const std::string& popUpName, const std::string& heading,
                              const engine::SpritePtr& image);
    void LeaveOnlyThePositiveButton(const std::string& positiveButtonText);
    void LogShown(const std::string& heading) const;
};
