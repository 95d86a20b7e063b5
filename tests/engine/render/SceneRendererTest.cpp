#include <gtest/gtest.h>

#include "engine/render/SceneLight.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/TrailRenderer.h"
#include "tests/engine/render/SceneFixture.h"

namespace hextest {
namespace {

class SceneRendererTest : public SceneFixture {};

constexpr hex::Color kYellow{1.0f, 0.9f, 0.1f, 1.0f};

bool IsRed(const Rgb& c) {
    return c.r > 120 && c.g < 50 && c.b < 50;
}

TEST_F(SceneRendererTest, RedCubeShowsAtTheCentreOverTheBackground) {
    PlaceCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
    AddCube(glm::vec3(0.0f), hex::Color::red);
    const hex::Pixels pixels = Draw();
    EXPECT_TRUE(IsRed(Centre(pixels))) << Centre(pixels);
    // The face turned to the camera and the sun; culling the wrong faces shows the far, unlit one.
    EXPECT_GT(Centre(pixels).r, 160) << Centre(pixels);
    for (auto [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}})
        EXPECT_TRUE(At(pixels, x, y).Near(BackgroundRgb())) << x << "," << y << " " << At(pixels, x, y);
}

// The camera's +x is the screen's right and its +y the screen's top (steering maps screen x to
// world x): a mirrored view would swap left and right.
TEST_F(SceneRendererTest, WorldAxesLandOnTheScreenSidesTheCameraNames) {
    struct Case {
        glm::vec3 position;
        int x, y;  // where the cube must show
    };
    const Case cases[] = {
        {{1.8f, 0.0f, 0.0f}, kWidth * 3 / 4, kHeight / 2},
        {{-1.8f, 0.0f, 0.0f}, kWidth / 4, kHeight / 2},
        {{0.0f, 1.8f, 0.0f}, kWidth / 2, kHeight / 4},
    };
    PlaceCamera({0.0f, 0.0f, -8.0f}, glm::vec3(0.0f));
    for (const Case& c : cases) {
        hex::MeshRenderer& cube = AddCube(c.position, hex::Color::red);
        const hex::Pixels pixels = Draw();
        EXPECT_TRUE(IsRed(At(pixels, c.x, c.y))) << c.position.x << "," << c.position.y;
        EXPECT_TRUE(At(pixels, kWidth - c.x, kHeight - c.y).Near(BackgroundRgb()));
        cube.gameObject().SetActive(false);
    }
}

TEST_F(SceneRendererTest, DrawCallsDependOnMeshKindsNotOnObjectCounts) {
    PlaceCamera({0.0f, 12.0f, -12.0f}, glm::vec3(0.0f));
    const auto red = MakeMaterial(hex::Color::red);
    const auto blue = MakeMaterial({0.1f, 0.2f, 0.9f, 1.0f});
    auto place = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at(static_cast<float>(i % 10) - 5.0f, 0.5f,
                               static_cast<float>(i / 10 % 10) - 5.0f);
            // Small enough for every sphere to take the same detail level.
            AddMesh(i % 2 ? "cube" : "sphere", at, glm::vec3(0.4f), i % 3 ? red : blue);
        }
    };
    place(2);
    Draw();
    const hex::RenderStats few = renderer.stats();
    place(198);
    Draw();
    const hex::RenderStats many = renderer.stats();
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // Two mesh kinds drawn lit; the small objects' shadows are all blobs, in one draw.
    EXPECT_EQ(few.drawCalls, 3);
    EXPECT_EQ(many.instances, 400);
}

TEST_F(SceneRendererTest, HiddenObjectsAreNotDrawn) {
    PlaceCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
    struct Case {
        const char* what;
        void (*hide)(hex::MeshRenderer&);
    };
    const Case cases[] = {
        {"inactive object", [](hex::MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"inactive parent",
         [](hex::MeshRenderer& r) { r.transform().parent()->gameObject().SetActive(false); }},
        {"disabled renderer", [](hex::MeshRenderer& r) { r.SetEnabled(false); }},
        {"clear material", [](hex::MeshRenderer& r) { r.material()->SetColor(hex::Color::clear); }},
    };
    for (const Case& c : cases) {
        hex::GameObject* parent = hex::GameObject::Create("parent");
        hex::MeshRenderer& cube = AddMesh("cube", glm::vec3(0.0f), glm::vec3(1.0f),
                                          MakeMaterial(hex::Color::red), &parent->transform());
        c.hide(cube);
        const hex::Pixels pixels = Draw();
        EXPECT_TRUE(Centre(pixels).Near(BackgroundRgb())) << c.what << ": " << Centre(pixels);
        EXPECT_EQ(renderer.stats().instances, 0) << c.what;
        scene.DestroyImmediate(parent);
    }
}

TEST_F(SceneRendererTest, OwnMaterialInstanceTintsOnlyItsObject) {
    PlaceCamera({0.0f, 0.0f, -6.0f}, glm::vec3(0.0f));
    const auto shared = MakeMaterial({0.1f, 0.2f, 0.9f, 1.0f});
    hex::MeshRenderer& left = AddMesh("cube", {-1.2f, 0.0f, 0.0f}, glm::vec3(1.0f), shared);
    AddMesh("cube", {1.2f, 0.0f, 0.0f}, glm::vec3(1.0f), shared);
    left.material()->SetColor(hex::Color::red);
    const hex::Pixels pixels = Draw();
    const Rgb leftPixel = At(pixels, kWidth / 2 - 20, kHeight / 2);
    const Rgb rightPixel = At(pixels, kWidth / 2 + 20, kHeight / 2);
    EXPECT_TRUE(IsRed(leftPixel)) << leftPixel;
    EXPECT_GT(rightPixel.b, 120) << rightPixel;
    EXPECT_LT(rightPixel.r, 60) << rightPixel;
    EXPECT_EQ(renderer.stats().drawCalls, 2) << "one mesh kind, lit and its shadows, whatever the colours";
}

TEST_F(SceneRendererTest, TransparentMaterialBlendsOverWhatIsBehind) {
    PlaceCamera({0.0f, 0.0f, -6.0f}, glm::vec3(0.0f));
    AddMesh("cube", {0.0f, 0.0f, 2.0f}, glm::vec3(3.0f), MakeMaterial(hex::Color::red));
    AddMesh("cube", {0.0f, 0.0f, -1.0f}, glm::vec3(1.0f), MakeMaterial({0.0f, 0.0f, 1.0f, 0.5f}));
    const Rgb blended = Centre(Draw());
    EXPECT_GT(blended.r, 50) << blended;
    EXPECT_GT(blended.b, 50) << blended;
}

// The ground under a lifted cube, where the sun throws its shadow, is darker than open ground,
// and where two shadows overlap it is no darker than under one.
TEST_F(SceneRendererTest, ShadowDarkensTheGroundOnceUnderCasters) {
    PlaceCamera({0.0f, 20.0f, -0.01f}, glm::vec3(0.0f));  // straight down, +z up the screen
    AddMesh("plane", {0.0f, -0.04f, 0.0f}, glm::vec3(40.0f), MakeMaterial({0.8f, 0.8f, 0.8f, 1.0f}));
    const glm::vec3 toSun = hex::SceneLight::ToSun();
    const float height = 2.0f;
    const glm::vec3 shadowOffset = -toSun * (height / toSun.y);  // where a point at `height` lands
    AddMesh("cube", {0.0f, height, 0.0f}, glm::vec3(0.6f), MakeMaterial(hex::Color::red));
    // Two overlapping cubes at another spot: their shadows overlap too.
    const glm::vec3 pair(-4.0f, height, -4.0f);
    AddMesh("cube", pair, glm::vec3(0.6f), MakeMaterial(hex::Color::red));
    AddMesh("cube", pair + glm::vec3(0.2f, 0.0f, 0.0f), glm::vec3(0.6f), MakeMaterial(hex::Color::red));

    const hex::Pixels pixels = Draw();
    auto pixelOf = [&](const glm::vec3& world) {
        // Straight-down camera with +x right and +z up: world x,z map linearly to the screen.
        const float halfExtent = 20.0f * std::tan(0.5f * hex::Camera::kDefaultFieldOfView * hex::kDeg2Rad);
        const int x = static_cast<int>((0.5f + world.x / (2.0f * halfExtent)) * kWidth);
        const int y = static_cast<int>((0.5f - world.z / (2.0f * halfExtent)) * kHeight);
        return At(pixels, x, y);
    };
    const Rgb open = pixelOf({6.0f, 0.0f, -6.0f});
    const Rgb single = pixelOf(glm::vec3(0.0f) + shadowOffset);
    const Rgb overlap = pixelOf(pair + shadowOffset + glm::vec3(0.1f, -height, 0.0f));
    EXPECT_LT(single.Brightness(), open.Brightness() * 85 / 100) << single << " vs " << open;
    EXPECT_TRUE(overlap.Near(single, 4)) << overlap << " vs " << single;
}

// What a small standing cube costs and shows, seen straight down over a plane (2 triangles; a
// cube is 12, its blob 2): drawn lit and as a blob in view; lit only when its shadow would be
// thinner than a pixel; as a blob only when it stands just out of view and its shadow falls
// inside; not at all when neither it nor its shadow can reach the view.
TEST_F(SceneRendererTest, ShadowsAreDrawnWhereTheyShowAndOnlyThere) {
    constexpr float kEye = 20.0f;
    PlaceCamera({0.0f, kEye, -0.01f}, glm::vec3(0.0f));
    AddMesh("plane", {0.0f, -0.04f, 0.0f}, glm::vec3(40.0f), MakeMaterial({0.8f, 0.8f, 0.8f, 1.0f}));
    const float tanHalf = std::tan(0.5f * hex::Camera::kDefaultFieldOfView * hex::kDeg2Rad);
    const glm::vec3 toSun = hex::SceneLight::ToSun();
    struct Case {
        const char* what;
        glm::vec3 at, scale;
        int triangles;
        bool shadowShows;
    };
    const float height = 6.0f;
    const float justOutOfView = (kEye - height) * tanHalf + 0.6f;
    const Case cases[] = {
        {"in view", {0.0f, height, 0.0f}, glm::vec3(0.6f), 2 + 12 + 2, true},
        {"a thin stem", {0.0f, 0.75f, 0.0f}, {0.02f, 1.5f, 0.02f}, 2 + 12, false},
        {"out of view", {justOutOfView, height, 0.0f}, glm::vec3(0.6f), 2 + 2, true},
        {"far out of view", {-3.0f * justOutOfView, height, 0.0f}, glm::vec3(0.6f), 2, false},
    };
    for (const Case& c : cases) {
        hex::MeshRenderer& cube = AddMesh("cube", c.at, c.scale, MakeMaterial(hex::Color::red));
        const hex::Pixels pixels = Draw();
        EXPECT_EQ(renderer.stats().triangles, c.triangles) << c.what;
        if (c.shadowShows) {
            const glm::vec3 shadow = c.at - toSun * (c.at.y / toSun.y);
            const float halfExtent = kEye * tanHalf;
            const int x = static_cast<int>((0.5f + shadow.x / (2.0f * halfExtent)) * kWidth);
            const int y = static_cast<int>((0.5f - shadow.z / (2.0f * halfExtent)) * kHeight);
            const Rgb open = At(pixels, kWidth / 8, kHeight * 7 / 8);
            EXPECT_LT(At(pixels, x, y).Brightness(), open.Brightness() * 85 / 100) << c.what;
        }
        scene.DestroyImmediate(&cube.gameObject());
    }
}

// Each kind of effect shows in the centre, all of its kind in one draw. The trail's object moves
// from the left of the screen to the right after one frame: its ribbon runs across the centre.
TEST_F(SceneRendererTest, ParticlesTrailsAndLinesShowInOneDrawEach) {
    PlaceCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
    struct Case {
        const char* what;
        glm::vec3 start, end;
        void (*place)(hex::GameObject&);
    };
    const Case cases[] = {
        {"particles", glm::vec3(0.0f), glm::vec3(0.0f),
         [](hex::GameObject& o) {
             auto* fx = o.AddComponent<hex::ParticleSystem>();
             fx->playOnAwake = false;
             fx->startSpeed = 0.0f;
             fx->startSize = 1.0f;
             fx->startColor = fx->endColor = kYellow;
             fx->Emit(3);
         }},
        {"line", glm::vec3(0.0f), glm::vec3(0.0f),
         [](hex::GameObject& o) {
             auto* line = o.AddComponent<hex::LineRenderer>();
             line->startWidth = line->endWidth = 0.5f;
             line->startColor = line->endColor = kYellow;
             line->SetPositions({{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
         }},
        {"trail",
         {-2.0f, 0.0f, 0.0f},
         {2.0f, 0.0f, 0.0f},
         [](hex::GameObject& o) {
             auto* trail = o.AddComponent<hex::TrailRenderer>();
             trail->time = 100.0f;
             trail->startWidth = trail->endWidth = 0.5f;
             trail->startColor = trail->endColor = kYellow;
         }},
    };
    for (const Case& c : cases) {
        hex::GameObject* object = hex::GameObject::Create(c.what);
        object->transform().SetPosition(c.start);
        c.place(*object);
        RunFrames(1);
        object->transform().SetPosition(c.end);
        const Rgb centre = Centre(Draw());
        EXPECT_GT(centre.r, 200) << c.what << ": " << centre;
        EXPECT_GT(centre.g, 180) << c.what << ": " << centre;
        EXPECT_LT(centre.b, 80) << c.what << ": " << centre;
        EXPECT_EQ(renderer.stats().drawCalls, 1) << c.what;
        scene.DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace hextest
