#pragma once

#include "engine/platform/Application.h"
#include "play/BaseUI.h"
#include "tests/play/GameplayFixture.h"

namespace menutest {

// A fresh install on a fresh start of the game, as the gameplay tests have it, with no
// address opened yet and no remove-ads request left by the end screens.
class MenuFixture : public playtest::GameplayFixture {
protected:
    MenuFixture() {
        engine::Application::ForgetOpenedUrls();
        engine::Application::ClearQuitRequest();
        BaseUI::show = false;
    }
};

}  // namespace menutest
