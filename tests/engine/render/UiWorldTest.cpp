/*
 * Renders UI that stands in the world under no canvas into the headless target and checks the
 * pixels read back. SetUp aims a camera at the origin and keeps its view. Bar builds an image that
 * faces that view, DrawWorld clears the target and runs the world pass, and At finds the pixel
 * where a world point lands. The tests can therefore state their expectations in world units, with
 * the draw count of the latest pass as a second check.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/ui/TextMesh.h"
#include "engine/visual/Camera.h"
#include "tests/engine/render/UiRendererFixture.h"

namespace hex::rendertest {
namespace {

const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Rgb kGreenRgb{0, 255, 0};
const Rgb kBlack{0, 0, 0};

class UiWorldTest : public UiRendererFixture {
  protected:
    void SetUp() override {
        UiRendererFixture::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 6.0f, -8.0f});
        // The negated position is the direction from the camera to the origin, so the origin lands
        // at about the middle of the picture, near pixel (54, 96).
        eye->transform().SetRotation(LookRotation(-eye->transform().position()));
        camera = CameraView::Of(eye->AddComponent<Camera>(), kWidth, kHeight);
    }

    // A bar as the game builds them: a rect transform under no canvas, sized in world units.
    Image& Bar(const glm::vec3& position, glm::vec2 size, const Color& color) {
        GameObject* bar = GameObject::Create("Bar");
        bar->transform().SetPosition(position);
        // glm::quat takes w first, so (1, 0, 0, 0) means no rotation; it applies only while the
        // view matrix is still the identity.
        bar->transform().SetRotation(
            camera.view == glm::mat4(1.0f) ? glm::quat(1, 0, 0, 0) : LookRotation(camera.forward, camera.up));
        bar->AddComponent<RectTransform>()->SetSizeDelta(size);
        Image* image = bar->AddComponent<Image>();
        image->SetColor(color);
        return *image;
    }

    // The depth buffer is filled with clearDepth before the pass: 1 is the far end, which lets the
    // UI through, and 0 is the near end, which stands for something in front of it.
    Pixels DrawWorld(float clearDepth = 1.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClearDepthf(clearDepth);
        // glClear leaves the depth buffer alone while depth writes are masked off, so the mask has
        // to be on first or depths from an earlier draw would survive.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats.Reset();
        ui.DrawWorld(scene, camera, stats);
        return Screenshot::Read(kWidth, kHeight);
    }

    // Where a world point lands, in Pixels coordinates (y from the top).
    glm::ivec2 Project(const glm::vec3& world) const {
        // The division by w applies the perspective and gives -1 to 1 on both axes. For example,
        // (0, 0.5) becomes x = 0.5 * 108 = 54 and y = 0.25 * 192 = 48. Nothing is clamped, so the
        // point must be in front of the camera and inside the picture.
        const glm::vec4 clip = camera.viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }
    Rgb At(const Pixels& pixels, const glm::vec3& world) const {
        const glm::ivec2 p = Project(world);
        return Rgb(pixels.At(p.x, p.y));
    }

    CameraView camera;
};

TEST_F(UiWorldTest, ABarUnderNoCanvasDrawsWhereTheCameraSeesItAndFillsFromTheLeft) {
    // The bar spans x from -0.1 to 2.1. The samples at 0.5 and 1.5 lie on either side of its
    // centre, so a half fill, which ends at x = 1, colours only the left one.
    Image& bar = Bar({1.0f, 0.5f, 0.0f}, {2.2f, 0.4f}, kGreen);
    struct Case {
        float fill;
        bool left, right;
    };
    for (const Case& c : {Case{1.0f, true, true}, Case{0.5f, true, false}, Case{0.0f, false, false}}) {
        bar.SetFillMethod(FillMethod::Horizontal);
        bar.SetFillAmount(c.fill);
        const Pixels pixels = DrawWorld();
        SCOPED_TRACE(c.fill);
        // Turned to face the camera: its local x is the camera's right.
        EXPECT_EQ(At(pixels, {1.0f - 0.5f, 0.5f, 0.0f}) == kGreenRgb, c.left);
        EXPECT_EQ(At(pixels, {1.0f + 0.5f, 0.5f, 0.0f}) == kGreenRgb, c.right);
        EXPECT_EQ(At(pixels, {1.0f, 0.5f + 0.5f, 0.0f}), kBlack) << "above the bar";
        EXPECT_EQ(At(pixels, {1.0f + 1.4f, 0.5f, 0.0f}), kBlack) << "past its right end";
    }
    // DrawWorld resets the counts, so this bounds only the last draw, the one with fill 0.
    EXPECT_LE(stats.drawCalls, 1);
}

TEST_F(UiWorldTest, WorldUiIsHiddenBehindNearerDepthAndLeavesCanvasesToTheirPass) {
    Bar({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f}, kGreen);
    // This image covers the whole canvas, so if the world pass drew it too, the draw count would
    // rise above one.
    Box(Layer(UiLayer::Normal), "CanvasImage", {0, 0}, {1080, 1920}, Color::white);
    EXPECT_EQ(At(DrawWorld(1.0f), {0, 0, 0}), kGreenRgb);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(At(DrawWorld(0.0f), {0, 0, 0}), kBlack) << "something nearer is already there";
    // Depth writes are left on for the next frame's clear.
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

TEST_F(UiWorldTest, ATextLabelDrawsAroundItsObjectFacingTheCamera) {
    GameObject* object = GameObject::Create("Damage");
    object->transform().SetPosition({-1.0f, 1.0f, 0.0f});
    TextMesh* label = object->AddComponent<TextMesh>();
    label->SetText("-88");
    label->SetFontSize(40);
    label->SetCharacterSize(0.25f);  // 1 world unit to the em
    label->SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
    const Pixels pixels = DrawWorld();
    Keep(pixels, "label");
    const glm::ivec2 centre = Project({-1.0f, 1.0f, 0.0f});
    const glm::ivec2 farAway = Project({-1.0f, 1.0f + 2.0f, 0.0f});
    int near = 0, far = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Rgb(pixels.At(x, y)).r < 128) continue;
            // The height of two world units in pixels sets the window: about two units to each
            // side of the label's centre and one unit up and down. Bright pixels outside it count
            // as strays.
            const bool close = std::abs(x - centre.x) < (centre.y - farAway.y) &&
                               std::abs(y - centre.y) < (centre.y - farAway.y) / 2;
            (close ? near : far) += 1;
        }
    }
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
    label->SetAlpha(0.0f);
    DrawWorld();
    EXPECT_EQ(stats.drawCalls, 0) << "an invisible label is skipped";
}

}  // namespace
}  // namespace hex::rendertest
