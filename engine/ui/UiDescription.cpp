/*
 * Flattens what the UI shows into a list without changing any object. DescribeCanvases picks the
 * canvases to start from under each root object, DescribeTree walks down from each one, and
 * Describe fills one entry from the components it finds.
 */
#include "engine/ui/UiDescription.h"

#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

UiObjectDescription Describe(const GameObject& object) {
    UiObjectDescription d;
    d.path = object.path();
    d.active = object.activeInHierarchy();
    d.scale = object.transform().localScale();
    if (const auto* text = object.GetComponent<Text>()) d.text = text->text();
    if (const auto* image = object.GetComponent<Image>()) {
        // The sprite is tested first, so an Image without one leaves the field unset instead of
        // holding a name.
        if (image->sprite()) d.sprite = image->spriteName();
        if (image->type() == Image::Type::Filled) d.fill = image->fillAmount();
    }
    if (const auto* button = object.GetComponent<Button>()) {
        std::vector<std::string> operations = button->onClick.operations();
        for (const OperationEvent* held : {&button->onPointerDown, &button->onPointerUp})
            for (std::string& name : held->operations()) operations.push_back(std::move(name));
        // Set even when no listener is attached: an empty list means a button that does nothing,
        // an unset field means no button.
        d.buttonOperations = std::move(operations);
    }
    if (const auto* selectable = object.GetComponent<Selectable>()) {
        d.interactable = selectable->interactable();
        d.pressable = selectable->IsPressable();
    }
    if (const auto* slider = object.GetComponent<Slider>()) d.sliderValue = slider->value();
    return d;
}

void DescribeTree(const GameObject& object, std::vector<UiObjectDescription>& out) {
    // The parent goes in before its children, which is what gives the list its hierarchy order.
    out.push_back(Describe(object));
    for (const Transform* child : object.transform().children()) DescribeTree(child->gameObject(), out);
}

}  // namespace

std::vector<UiObjectDescription> DescribeCanvases() {
    std::vector<UiObjectDescription> described;
    ForEachRootObject([&](GameObject& root) {
        std::vector<Canvas*> canvases;
        root.GetComponentsInChildren(canvases, true);
        // A canvas nested in another is already reached by the walk from the outer one, so
        // starting from it as well would list its objects twice.
        for (const Canvas* canvas : canvases)
            if (Canvas::Of(canvas->gameObject()) == canvas) DescribeTree(canvas->gameObject(), described);
    });
    return described;
}

}  // namespace engine
