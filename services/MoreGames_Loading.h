#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Lumora {

// The full-screen more-games card inside the more-games interstitial: one promoted game,
// chosen afresh each time the card is enabled, with the publisher's account, the game's
// title, icon, picture and star rating, a download button that opens the game's store
// page and an exit button that takes the interstitial away.
class MoreGames_Loading : public engine::Component {
public:
    // What the card shows of its game.
    struct Data {
        std::string account;
        std::string title;
        std::string downnloadLink;
        engine::SpritePtr icon;    // null while the game has no icon
        engine::SpritePtr splash;  // null while the game has no picture
        float rateValue = 1.0f;    // the fill fraction of the star bar
    };

    Data myData;
    engine::Ref<engine::Text> account;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> splash;
    engine::Ref<engine::Image> stars;
    engine::Ref<engine::Button> download;
    engine::Ref<engine::Button> ExitButton;  // may be absent

    void OnDownloadButtonClick();
    void OnExitButton();

protected:
    void OnEnable() override;

private:
    engine::Routine PresentChosenGame();
    void Show();
};

}  // namespace Lumora
