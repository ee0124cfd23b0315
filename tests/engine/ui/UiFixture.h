#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

// A fresh engine with one canvas at the default reference resolution on a screen of
// that size, so canvas units and pixels coincide until a test changes the screen.
// The screen and the pointer are process-wide: each test gets them back as they were.
class UiTest : public testsupport::EngineFixture {
protected:
    UiTest() {
        engine::Screen::setSize(engine::Screen::kDefaultSize);
        engine::Pointer::Reset();
        engine::Pointer::setWorldPicker(nullptr);
    }
    ~UiTest() override {
        engine::Screen::setSize(engine::Screen::kDefaultSize);
        engine::Pointer::Reset();
        engine::Pointer::setWorldPicker(nullptr);
    }

    // An element under parent (the canvas when null) with meeting anchors at anchor,
    // its pivot in the middle, its centre at offset from the anchor, of the given size.
    static engine::RectTransform& Element(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                          engine::Transform* parent) {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor);
        rect.setAnchoredPosition(offset);
        rect.setSizeDelta(size);
        return rect;
    }
    engine::RectTransform& Element(const std::string& name, glm::vec2 center, glm::vec2 size,
                                   engine::Transform* parent = nullptr) {
        return Element(name, glm::vec2(0.0f), center, size, parent ? parent : &canvas.transform());
    }

    engine::Canvas& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
};

}  // namespace ui_test
