#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "services/MoreGamesPicture.h"

namespace engine {
class GameObject;
}

namespace Lumora {

class MoreGamesList;

// The more-games panel of the menu: once the feed is ready it makes an item for every
// promoted game whose icon has arrived, shows one of them picked at random, and its
// download button opens the shown game's store page (the makers' page when there is none).
// The rotation routine ShowItem, for a designer who wants it, swaps the shown game every
// swipeTime seconds.
class MoreGames_MainMenu : public engine::Component {
public:
    // One item's game.
    struct Data {
        std::string name;
        engine::SpritePtr sprite;
        std::string path;  // the address the item opens
    };

    std::array<int, 100> randomGames{};
    int i = 0;
    int currentRandomGame = 0;
    engine::Prefab gameItemTemplate;  // its root carries a MoreGamesList
    engine::Ref<engine::GameObject> itemsParent;
    float swipeTime = 10.0f;
    std::vector<engine::Ref<MoreGamesList>> gamesList;
    engine::Ref<MoreGamesList> currentGame;

    // Adds a hidden item for a game, unless the name is empty.
    void Create(const std::string& Name, const MoreGamesPicture::PicturePtr& Icon, const std::string& Link);
    void ShowItems();
    void DownloadGameButton();
    engine::Routine ShowItem();

    // How far off to the left a game slides in from, and how long it takes to settle.
    static constexpr float kSlideInFrom = -500.0f;
    static constexpr float kSlideInSeconds = 0.5f;

protected:
    void Start() override;

private:
    engine::Routine BuildWhenReady();
    // Makes the item of a feed slot; remembers the slot for the download button.
    void CreateForSlot(int slot);
    void MakeShown(int position);
    void SlideIn(engine::GameObject& item);

    std::vector<int> itemSlots_;  // per entry of gamesList, the feed slot it shows
    int shownPosition_ = -1;      // the entry of gamesList shown, -1 while none
};

}  // namespace Lumora
