#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

class Level;

// The gameplay scene's thirty levels, all switched off: on becoming active it switches on
// the one the player chose (mode 1: entries 0 to 9, mode 2: 10 to 19, mode 3: 20 to 29)
// and makes it the current level.
class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> CarsList;
    std::vector<engine::MaterialPtr> CarMat;
    std::vector<engine::Ref<engine::GameObject>> LevelList;
    std::vector<engine::MaterialPtr> skybox;  // the two skies some levels start with
    engine::Ref<Level> currlevel;
    int levelNo = 1;  // 1 to 30, set by CheckLevelToEnable
    int CarIndex = 0;

    void CheckLevelToEnable();
    void setInitialSkybox();

    // Which of the two sky materials a level starts with: 0 for levels 1, 5 and 9, 1 for
    // 3 and 7, none (-1: the scene's own sky) for every other level.
    static int InitialSkyboxIndex(int levelNo);

protected:
    void OnEnable() override { CheckLevelToEnable(); }
    void Start() override;
};
