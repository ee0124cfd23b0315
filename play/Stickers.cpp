/*
 * Puts one material from matList on all linked sticker meshes, or leaves them all as they are when
 * the index is out of range.
 */
#include "play/Stickers.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

void Stickers::StickersTexturesChange(int index) {
    // An empty matList fails this test for every index, 0 included.
    if (index < 0 || index >= static_cast<int>(matList.size())) {
        engine::Log::Error("No sticker look " + std::to_string(index) + " (there are " +
                               std::to_string(matList.size()) + ")",
                           &gameObject());
        return;
    }
    for (const engine::Ref<engine::MeshRenderer>& sticker : stickersList)
        if (sticker) sticker->setSharedMaterial(matList[static_cast<std::size_t>(index)]);
}
