// Sprites made from downloaded pictures: their shape, and the one texture the UI painter
// keeps per picture for as long as the picture lives.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/PictureSprite.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Follows a picture from MakePictureSprite, through an Image on a canvas, to the texture the UI
// painter draws it with. The fixture's Icon hangs a sprite on the canvas, Paint refills one draw
// list, and Textures takes the texture of each run in that list. Neighbouring elements with the
// same texture fall into one run, so the number of runs shows whether a texture was shared. The
// painter lives as long as the test, so what it keeps from one paint to the next can be observed.
std::shared_ptr<Picture> Opaque(int width, int height) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
    return picture;
}

TEST(PictureSprite, ShowsTheWholePictureFromItsBottomLeftAtAHundredPixelsAUnit) {
    const std::shared_ptr<Picture> picture = Opaque(300, 120);
    const SpritePtr sprite = MakePictureSprite(picture, "Sky Loop");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Sky Loop");
    EXPECT_EQ(sprite->size, glm::vec2(300, 120));
    EXPECT_EQ(sprite->pivot, glm::vec2(0, 0));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    // Compares pointers: the sprite shares the picture and does not copy it.
    EXPECT_EQ(sprite->picture, picture);
    EXPECT_EQ(MakePictureSprite(nullptr), nullptr);
}

class UiPictureTextureTest : public testsupport::EngineFixture {
protected:
    Image& Icon(const std::string& name, SpritePtr sprite) {
        GameObject& object = GameObject::Create(name, &canvas_.transform());
        object.AddComponent<RectTransform>().setSizeDelta({40, 40});
        Image& image = object.AddComponent<Image>();
        image.setSprite(std::move(sprite));
        return image;
    }
    const UiDrawList& Paint() {
        painter_.Paint({320, 180}, list_);
        return list_;
    }
    // The texture of each run drawn, in order.
    std::vector<TexturePtr> Textures() {
        std::vector<TexturePtr> textures;
        for (const UiDrawRun& run : Paint().runs()) textures.push_back(*run.texture);
        return textures;
    }

    // A reference member has to be bound at once, so the lambda builds the canvas and is called on
    // the spot. The reference resolution equals the painted size, which makes one unit one pixel.
    GameObject& canvas_ = [] () -> GameObject& {
        GameObject& object = GameObject::Create("Canvas");
        object.AddComponent<Canvas>().setReferenceResolution({320, 180});
        return object;
    }();
    UiPainter painter_;
    UiDrawList list_;
};

TEST_F(UiPictureTextureTest, APictureIsUploadedOnceHoweverManySpritesAndFramesShowIt) {
    const std::shared_ptr<Picture> shared = Opaque(2, 3);
    Icon("A", MakePictureSprite(shared));
    Icon("B", MakePictureSprite(shared));
    const std::vector<TexturePtr> first = Textures();
    ASSERT_EQ(first.size(), 1u) << "both icons draw in one run of one texture";
    EXPECT_EQ(first[0]->width(), 2);
    EXPECT_EQ(first[0]->height(), 3);
    EXPECT_EQ(first[0]->pixels(), shared->rgba);
    const std::uint64_t version = first[0]->version();
    EXPECT_EQ(Textures(), first);
    // The same texture object with an unchanged version: the second paint did not set its pixels
    // again.
    EXPECT_EQ(first[0]->version(), version);

    // Equal in size and bytes but another Picture object, so it gets a texture of its own:
    // pictures are told apart by identity, not by content.
    Icon("C", MakePictureSprite(Opaque(2, 3)));
    const std::vector<TexturePtr> withAnother = Textures();
    ASSERT_EQ(withAnother.size(), 2u);
    EXPECT_EQ(withAnother[0], first[0]);
    EXPECT_NE(withAnother[1], first[0]);
}

TEST_F(UiPictureTextureTest, ATextureGoesWithTheLastSpriteOfItsPicture) {
    Image& icon = Icon("A", MakePictureSprite(Opaque(4, 4)));
    // The vector from Textures is a temporary that dies with this statement, and the weak pointer
    // does not keep the texture alive either, so what remains is held by the painter's side.
    const std::weak_ptr<Texture> texture = Textures().at(0);
    ASSERT_FALSE(texture.expired());
    icon.setSprite(nullptr);
    // Painting again gives the painter the chance to let go of the texture.
    Paint();
    EXPECT_TRUE(texture.expired());
}

TEST_F(UiPictureTextureTest, SpritesWithoutUsablePixelsDrawAsTheirColour) {
    // No pixels, and pixels that do not fill the picture's size.
    auto broken = Opaque(4, 4);
    // A 4 by 4 picture needs 64 bytes.
    broken->rgba.resize(10);
    Icon("Named", std::make_shared<const Sprite>(Sprite{"star_full", {64, 32}}));
    Icon("Broken", MakePictureSprite(broken, "broken"));
    Icon("Plain", nullptr);
    const std::vector<TexturePtr> textures = Textures();
    ASSERT_EQ(textures.size(), 1u) << "all three draw with the same white texel";
    EXPECT_EQ(textures[0]->width(), 1);
    EXPECT_EQ(textures[0]->height(), 1);
}

}  // namespace
}  // namespace engine
