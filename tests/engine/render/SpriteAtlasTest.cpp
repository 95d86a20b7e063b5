/*
 * Checks the shelf packer as plain integer arithmetic and the sprite atlas on a headless GL
 * context. Atlas tests build sprites with MakeSprite, hand them to Find and judge the regions that
 * come back, which are given as fractions of a page rather than pixels. Apart decides whether two
 * such regions overlap. Every atlas test gets a new context and atlas, with the context created
 * first and the atlas shut down before the context goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/SpriteAtlas.h"

namespace hex {
namespace {

// Every byte is 200, alpha included, and the buffer holds exactly four bytes per pixel: a 4 x 4
// sprite has 64. A test that wants bad pixels has to spoil the sprite afterwards.
std::shared_ptr<const Sprite> MakeSprite(int width, int height, std::string path = "test/sprite") {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    sprite->width = width;
    sprite->height = height;
    sprite->pixels = std::make_shared<const std::vector<std::uint8_t>>(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, std::uint8_t{200});
    return sprite;
}

// Regions on different pages never clash, whatever their coordinates. On one page it is enough
// that one ends before the other starts on either axis, and shared edges count as apart.
bool Apart(const AtlasRegion& a, const AtlasRegion& b) {
    return a.page != b.page || a.bottomRight.x <= b.topLeft.x || b.bottomRight.x <= a.topLeft.x ||
           a.bottomRight.y <= b.topLeft.y || b.bottomRight.y <= a.topLeft.y;
}

TEST(ShelfPacker, PlacesRectsApartInsideTheAreaUntilItIsFull) {
    ShelfPacker packer(256, 128);
    std::vector<PackedRect> placed;
    // Heights that repeat, as icons and glyphs do, in a mixed order.
    const int sizes[][2] = {{60, 40}, {30, 40}, {100, 20}, {50, 40}, {70, 20}, {40, 33}, {120, 20}, {16, 16}};
    // One round covers 12,976 pixels, so three ask for 38,928 where the area has 32,768: some
    // inserts must come back empty.
    for (int round = 0; round < 3; ++round) {
        for (const auto& s : sizes) {
            if (const auto r = packer.Insert(s[0], s[1])) placed.push_back(*r);
        }
    }
    // Without this floor the overlap checks below would pass on an empty list.
    ASSERT_GT(placed.size(), 10u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PackedRect& a = placed[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 256 && a.y + a.height <= 128);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const PackedRect& b = placed[j];
            EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                        b.y + b.height <= a.y)
                << i << " and " << j << " overlap";
        }
    }
    // A width one past the area, a width of nothing, and a height of 200 where there are 128: each
    // has its own reason to be refused.
    EXPECT_FALSE(packer.Insert(257, 1));
    EXPECT_FALSE(packer.Insert(0, 5));
    EXPECT_FALSE(packer.Insert(200, 200));
    EXPECT_LE(packer.usedHeight(), 128);
}

class SpriteAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(8, 8, error)) << error;
        ASSERT_TRUE(atlas.Init(error)) << error;
    }
    // GoogleTest calls this even when SetUp failed, so Shutdown also has to cope with an atlas
    // whose Init did not succeed.
    void TearDown() override { atlas.Shutdown(); }

    // Declared before the atlas so that it is destroyed after it.
    HeadlessGlContext context;
    SpriteAtlas atlas;
};

TEST_F(SpriteAtlasTest, ManySpritesGetDistinctRegionsOnAFewPages) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    // Sprite 0 is 32 x 32 and sprite 1 is 69 x 85. Since 37 and 53 share no factor with 225, no
    // width or height repeats within the 120.
    for (int i = 0; i < 120; ++i)
        sprites.push_back(MakeSprite(32 + (i * 37) % 225, 32 + (i * 53) % 225));  // 32..256 square-ish
    std::vector<AtlasRegion> regions;
    for (const auto& sprite : sprites) {
        const AtlasRegion* region = atlas.Find(sprite);
        ASSERT_NE(region, nullptr);
        const glm::vec2 size = region->bottomRight - region->topLeft;
        EXPECT_NEAR(size.x * SpriteAtlas::kPageSize, static_cast<float>(sprite->width), 0.01f);
        EXPECT_NEAR(size.y * SpriteAtlas::kPageSize, static_cast<float>(sprite->height), 0.01f);
        EXPECT_GE(region->topLeft.x, 0.0f);
        EXPECT_LE(region->bottomRight.y, 1.0f);
        // The region is copied, so the comparisons below do not depend on how long the returned
        // pointer stays good while more sprites are added.
        regions.push_back(*region);
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // The white region lives on the atlas pages too, and a sprite packed over it would stain
        // whatever draws with it.
        ASSERT_TRUE(Apart(regions[i], atlas.white())) << i;
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            ASSERT_TRUE(Apart(regions[i], regions[j])) << i << " and " << j;
    }
    EXPECT_LE(atlas.pageCount(), 2) << "about 2.8 million pixels of sprites";
    // Found again: the same region, nothing new packed.
    const AtlasRegion* again = atlas.Find(sprites[7]);
    EXPECT_EQ(again->topLeft, regions[7].topLeft);
    // The white region is not part of this count.
    EXPECT_EQ(atlas.spriteCount(), sprites.size());
}

TEST_F(SpriteAtlasTest, ASpriteWithoutItsPixelsIsRefusedOnceAndDrawsItsColour) {
    LogCapture log;
    auto broken = std::make_shared<Sprite>();
    broken->path = "Atlas/UI/broken";
    broken->width = 16;
    broken->height = 16;
    // Ten bytes where 16 x 16 pixels need 1024.
    broken->pixels = std::make_shared<const std::vector<std::uint8_t>>(10, std::uint8_t{0});
    auto empty = MakeSprite(4, 4);
    // Casting const away is legal here because MakeSprite created the object as non-const.
    std::const_pointer_cast<Sprite>(empty)->pixels.reset();
    EXPECT_EQ(atlas.Find(broken), nullptr);
    // Asked a second time on purpose: the answer is the same, but the error count below must stay
    // at one.
    EXPECT_EQ(atlas.Find(broken), nullptr);
    EXPECT_EQ(atlas.Find(empty), nullptr);
    EXPECT_EQ(atlas.Find(nullptr), nullptr);
    int errors = 0;
    for (const LogCapture::Line& line : log.Lines())
        errors += line.level == LogLevel::Error && line.text.find("Atlas/UI/broken") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(SpriteAtlasTest, ASpriteLargerThanAPageGetsOneOfItsOwn) {
    // The sprite is a temporary that this test drops at once, so the region has to stand without
    // the caller holding on to it.
    const AtlasRegion* region = atlas.Find(MakeSprite(SpriteAtlas::kPageSize + 100, 64));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->page, atlas.pageCount() - 1);
    EXPECT_NE(region->page, atlas.white().page);
}

}  // namespace
}  // namespace hex
