/*
 * Lists the renderer in EnabledList<MeshRenderer> while it is enabled and finds its object's mesh
 * filter on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() {
    // A failed lookup is not remembered: the next call searches again.
    if (!meshFilter_) meshFilter_ = GetComponent<MeshFilter>();
    return meshFilter_.get();
}

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(*this); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(*this); }

}  // namespace engine
