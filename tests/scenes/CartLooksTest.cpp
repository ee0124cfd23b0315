/*
 * Checks how stored choices become the look of a cart. The tests write the chosen coaster, colour
 * and skin to Prefs, have WearChosenCoaster dress a cart and read the material, texture and mesh
 * off the renderer it returns. Prefs works on whichever store was last given to Use, so a store
 * has to be in place before a choice is written or a cart is dressed.
 */
#include "scenes/CartLooks.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

class CartLooksTest : public testsupport::EngineFixture {
protected:
    CartLooksTest() { engine::Prefs::Use(store); }
    engine::SettingsStore store;
};

// A bought and chosen skin overrides both coaster and colour; one that is chosen but not bought is
// passed over without a warning. Coasters and colours are numbered 0 to 4, so 5 and -1 name
// nothing. Each falls back by itself: coaster 3 with colour -1 stays a Viper and only its colour
// becomes red.
TEST_F(CartLooksTest, TheCartWearsTheChosenCoasterInItsColourOrTheChosenSkin) {
    const struct {
        int vehicle, colour;       // "SelectedVehicle", "SelectedVehicleColor"
        const char* skinBought;    // the skin key holding "Purchased", if any
        int skinChosen;            // "Owned"
        const char* material;
        const char* texture;
        const char* refusal;       // the warning about a stored number that names nothing
    } cases[] = {
        {0, 0, nullptr, 0, "ClassicBody", "CoasterRed", nullptr},
        {2, 3, nullptr, 0, "CometBody", "CoasterYellow", nullptr},
        {4, 4, "rc_2", 2, "SkinChrome", "SkinChrome", nullptr},
        {1, 1, "rc_1", 3, "ThunderBody", "CoasterBlue", nullptr},  // skin 3 chosen but not owned
        {5, 0, nullptr, 0, "ClassicBody", "CoasterRed",
         "The cart wears the first choice: SelectedVehicle holds 5, which names none of the 5"},
        {3, -1, nullptr, 0, "ViperBody", "CoasterRed",
         "The cart wears the first choice: SelectedVehicleColor holds -1, which names none of the 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vehicle << "/" << c.colour << "/" << c.skinChosen);
        engine::SettingsStore fresh;
        engine::Prefs::Use(fresh);
        engine::Log::Clear();
        engine::Prefs::SetInt("SelectedVehicle", c.vehicle);
        engine::Prefs::SetInt("SelectedVehicleColor", c.colour);
        if (c.skinBought) engine::Prefs::SetString(c.skinBought, "Purchased");
        engine::Prefs::SetInt("Owned", c.skinChosen);

        engine::GameObject& cart = engine::GameObject::Create("Cart");
        const engine::MeshRenderer& body = WearChosenCoaster(cart);
        EXPECT_EQ(&body.transform().parent()->gameObject(), &cart);
        ASSERT_TRUE(body.sharedMaterial());
        EXPECT_EQ(body.sharedMaterial()->name, c.material);
        EXPECT_EQ(body.sharedMaterial()->mainTexture()->name, c.texture);
        EXPECT_TRUE(body.sharedMaterial()->hasTexture());
        EXPECT_TRUE(!c.refusal || engine::Log::Contains(c.refusal, engine::LogLevel::Warning));
        // Counts the whole log, so a second warning, or one for a valid choice, fails the case.
        EXPECT_EQ(engine::Log::entries().size(), c.refusal ? 1u : 0u);
        // Prefs must let go of the fresh store before it is destroyed at the end of this round.
        engine::Prefs::Use(store);
    }
}

// A body already in place keeps its object and mesh and changes only its material; a cart without
// one is given a child named "Body" with a mesh.
TEST_F(CartLooksTest, TheParksCoasterBodyIsRepaintedAndABareCartGetsOne) {
    engine::GameObject& dressed = engine::GameObject::Create("Cart");
    engine::GameObject& parkBody = engine::GameObject::Create("Body", &dressed.transform());
    const auto parkMesh = std::make_shared<engine::Mesh>();
    parkBody.AddComponent<engine::MeshFilter>().setSharedMesh(parkMesh);
    parkBody.AddComponent<engine::MeshRenderer>().setSharedMaterial(std::make_shared<engine::Material>());
    const engine::MeshRenderer& repainted = WearChosenCoaster(dressed);
    EXPECT_EQ(&repainted.gameObject(), &parkBody);
    EXPECT_EQ(dressed.transform().childCount(), 1);
    EXPECT_EQ(parkBody.GetComponent<engine::MeshFilter>()->sharedMesh(), parkMesh);
    // Nothing was stored in this test, so the first coaster is worn.
    EXPECT_EQ(repainted.sharedMaterial()->name, "ClassicBody");

    engine::GameObject& bare = engine::GameObject::Create("Cart");
    const engine::MeshRenderer& made = WearChosenCoaster(bare);
    EXPECT_EQ(made.gameObject().name(), "Body");
    const engine::MeshPtr& mesh = made.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->vertexCount(), 0);
}

// Each call has to make a new material. Were it shared, the texture set on the first would show on
// the second too.
TEST_F(CartLooksTest, EveryCartHasAPaintOfItsOwnThatAColourDoesNotSpreadFrom) {
    const engine::MaterialPtr first = CoasterBodyMaterial(0);
    const engine::MaterialPtr second = CoasterBodyMaterial(0);
    first->setMainTexture(CoasterColourMaterials()[2]->mainTexture());
    EXPECT_EQ(second->mainTexture()->name, "ClassicRed");
}

}  // namespace
