#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/MoreGames_MainMenu.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Lumora {

// One item of the menu's more-games panel: a promoted game's icon, opening the game's
// store page when the player taps its Download button.
class MoreGamesList : public engine::Component {
public:
    engine::Ref<engine::Text> title;  // left as the template has it
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> Download;
    std::optional<MoreGames_MainMenu::Data> myData;

    void SetDetail();
    void OnButtonClick();
};

}  // namespace Lumora
