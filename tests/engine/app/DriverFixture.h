#pragma once

#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace app_test {

// A fresh engine run by a headless driver at 1/60 s frames, with one canvas whose units
// are the screen's pixels.
class DriverTest : public testsupport::EngineFixture {
protected:
    // A button with a backdrop centred at a canvas point, noting "name" on each click.
    engine::Button& MakeButton(const std::string& name, const std::string& operation, glm::vec2 center = {640, 360},
                               engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent ? parent : &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(glm::vec2(0.0f));
        rect.setAnchoredPosition(center);
        object.AddComponent<engine::Image>();
        engine::Button& button = object.AddComponent<engine::Button>();
        button.onClick.AddListener(operation, [this, name] { clicks.push_back(name); });
        return button;
    }

    engine::HeadlessDriver driver{engine};
    engine::Canvas& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    std::vector<std::string> clicks;
};

}  // namespace app_test
