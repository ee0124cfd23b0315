/*
 * Puts the game's sprite on the item's icon and opens its address; without myData, both do
 * nothing.
 */
#include "services/MoreGamesList.h"

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"

namespace Lumora {

void MoreGamesList::SetDetail() {
    if (myData && icon) icon->setSprite(myData->sprite);
}

void MoreGamesList::OnButtonClick() {
    if (myData) engine::Application::OpenURL(myData->path);
}

}  // namespace Lumora
