#include "scenes/CartLooks.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
        engine::Log::clear();
        engine::Prefs::SetInt("SelectedVehicle", c.vehicle);
        engine::Prefs::SetInt("SelectedVehicleColor", c.colour);
        if (c.skinBought) engine::Prefs::SetString(c.skinBought, "Purchased");
        engine::Prefs::SetInt("Owned", c.skinChosen);

        engine::GameObject& cart = engine::GameObject::Create("Cart");
        const engine::MeshRenderer& body = DressCart(cart);
        EXPECT_EQ(&body.transform().parent()->gameObject(), &cart);
        ASSERT_TRUE(body.sharedMaterial());
        EXPECT_EQ(body.sharedMaterial()->name, c.material);
        EXPECT_EQ(body.sharedMaterial()->mainTexture()->name, c.texture);
        EXPECT_TRUE(body.sharedMaterial()->hasTexture());
        EXPECT_TRUE(!c.refusal || engine::Log::contains(c.refusal, engine::LogLevel::Warning));
        EXPECT_EQ(engine::Log::entries().size(), c.refusal ? 1u : 0u);
        engine::Prefs::Use(store);
    }
}

TEST_F(CartLooksTest, EveryCartHasAPaintOfItsOwnThatAColourDoesNotSpreadFrom) {
    const engine::MaterialPtr first = CoasterBodyMaterial(0);
    const engine::MaterialPtr second = CoasterBodyMaterial(0);
    first->setMainTexture(CoasterColourMaterials()[2]->mainTexture());
    EXPECT_EQ(second->mainTexture()->name, "ClassicRed");
}

TEST(CoasterBodyMesh, IsAClosedBoxWhoseFacesLookOutwards) {
    const engine::MeshPtr mesh = CoasterBodyMesh();
    ASSERT_EQ(mesh->triangles().size(), 36u);
    const glm::vec3 size = mesh->bounds().extents * 2.0f;
    EXPECT_FLOAT_EQ(size.x, 1.0f);
    EXPECT_FLOAT_EQ(size.y, 0.6f);
    EXPECT_FLOAT_EQ(size.z, 1.6f);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Seen from outside the corners run clockwise: in left-handed space their cross
        // product points away from the box's centre, along the face's normal.
        const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const glm::vec3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(facing, mesh->normals()[t[i]]), 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace
