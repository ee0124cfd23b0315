// Props that change how things look: traffic cars and sticker sets.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TransformTweens.h"
#include "play/CarColorChange.h"
#include "play/Stickers.h"
#include "tests/support/EngineFixture.h"

namespace {

using MaterialPropsTest = testsupport::EngineFixture;

// Each entry is a separate material, so the tests can tell colours apart by pointer although they
// are all built alike.
std::vector<engine::MaterialPtr> Colours(int count) {
    std::vector<engine::MaterialPtr> colours;
    for (int i = 0; i < count; ++i) colours.push_back(std::make_shared<engine::Material>());
    return colours;
}

TEST_F(MaterialPropsTest, ATrafficCarTakesAColourOfItsListAndItsWheelsStopLater) {
    std::set<engine::Material*> seen;
    const std::vector<engine::MaterialPtr> colours = Colours(3);
    // With three equally likely colours, the chance that forty cars miss one of them is about 3 *
    // (2/3)^40, less than one in a million.
    for (int car = 0; car < 40; ++car) {
        engine::GameObject& object = engine::GameObject::Create("car");
        CarColorChange& change = object.AddComponent<CarColorChange>();
        change.CarColorList = colours;
        change.bodyMesh = object.AddComponent<engine::MeshRenderer>();
        // The colour is put on during this frame, so the list and the body mesh have to be set
        // before it.
        frames(1);
        seen.insert(change.bodyMesh->sharedMaterial().get());
    }
    EXPECT_EQ(seen.size(), 3u) << "every colour comes up, and nothing else";
    // A car left without a material would add null to the set and could make up the count of
    // three, so null is ruled out separately.
    EXPECT_EQ(seen.count(nullptr), 0u);

    engine::GameObject& object = engine::GameObject::Create("car");
    CarColorChange& change = object.AddComponent<CarColorChange>();
    change.CarColorList = colours;
    change.DisableTime = 1.0f;
    engine::TweenRotation& wheel = object.AddComponent<engine::TweenRotation>();
    change.tweenRotaionList.emplace_back(wheel);
    // At sixty frames a second, 59 frames fall just short of the one second in DisableTime and
    // three more pass it, so the check does not hang on the exact frame.
    frames(59);
    EXPECT_TRUE(wheel.enabled());
    frames(3);
    EXPECT_FALSE(wheel.enabled());
}

TEST_F(MaterialPropsTest, ACarWithoutColoursSaysSo) {
    engine::GameObject::Create("car").AddComponent<CarColorChange>();
    frames(1);
    EXPECT_TRUE(engine::Log::Contains("A traffic car needs at least one colour in its list", engine::LogLevel::Error));
}

TEST_F(MaterialPropsTest, StickersTakeTheLookAskedForAndRefuseOneThatIsNotThere) {
    Stickers& stickers = engine::GameObject::Create("stickers").AddComponent<Stickers>();
    stickers.matList = Colours(2);
    // There is one sticker more than there are looks, so a range check made against the sticker
    // list by mistake would let look 2 through.
    for (int i = 0; i < 3; ++i)
        stickers.stickersList.emplace_back(engine::GameObject::Create("sticker").AddComponent<engine::MeshRenderer>());
    stickers.StickersTexturesChange(1);
    for (const auto& sticker : stickers.stickersList) EXPECT_EQ(sticker->sharedMaterial(), stickers.matList[1]);
    // Index 2 is the first one past the end of two looks. The refusal must log an error and leave
    // look 1 on every sticker.
    stickers.StickersTexturesChange(2);
    EXPECT_TRUE(engine::Log::Contains("No sticker look 2 (there are 2)", engine::LogLevel::Error));
    for (const auto& sticker : stickers.stickersList) EXPECT_EQ(sticker->sharedMaterial(), stickers.matList[1]);
}

}  // namespace
