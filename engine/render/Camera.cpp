#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/Find.h"

namespace engine {

Camera* Camera::main() {
    std::vector<Camera*> cameras;
    FindObjectsOfType(cameras);
    for (Camera* camera : cameras)
        if (camera->enabled() && camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

}  // namespace engine
