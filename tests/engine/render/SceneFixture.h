#pragma once
// A live world with a headless GL target and an initialised renderer, and small builders for
// what the scene tests place: a camera, boxes of a colour, a ground plane.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hextest {

// 8-bit channels of a pixel read back as 0xRRGGBBAA.
struct Rgb {
    int r, g, b;
    explicit Rgb(std::uint32_t pixel)
        : r(static_cast<int>(pixel >> 24)),
          g(static_cast<int>((pixel >> 16) & 0xFF)),
          b(static_cast<int>((pixel >> 8) & 0xFF)) {}
    int Brightness() const { return r + g + b; }
    bool Near(const Rgb& other, int tolerance = 3) const {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class SceneFixture : public EngineFixture {
  protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 96;
    static constexpr hex::Color kBackground{0.2f, 0.3f, 0.4f, 1.0f};

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(kWidth, kHeight, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }
    void TearDown() override {
        renderer.Shutdown();
        // Debug builds check GL errors after every pass.
        EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "GL error"));
    }

    // A camera at position looking at target.
    hex::Camera& PlaceCamera(const glm::vec3& position, const glm::vec3& target) {
        hex::GameObject* object = hex::GameObject::Create("camera");
        object->transform().SetPosition(position);
        object->transform().SetRotation(hex::LookRotation(target - position));
        auto* camera = object->AddComponent<hex::Camera>();
        camera->backgroundColor = kBackground;
        return *camera;
    }

    // A camera at height eye straight above the origin, +x to the right and +z up the screen.
    hex::Camera& PlaceTopCamera(float eye) { return PlaceCamera({0.0f, eye, -0.01f}, glm::vec3(0.0f)); }
    // What the top camera at height eye shows at a world point.
    static Rgb SeenFromTop(const hex::Pixels& pixels, const glm::vec3& world, float eye) {
        const float halfExtent =
            (eye - world.y) * std::tan(0.5f * hex::Camera::kDefaultFieldOfView * hex::kDeg2Rad);
        const int x = static_cast<int>((0.5f + world.x / (2.0f * halfExtent)) * kWidth);
        const int y = static_cast<int>((0.5f - world.z / (2.0f * halfExtent)) * kHeight);
        return At(pixels, x, y);
    }

    std::shared_ptr<hex::Material> MakeMaterial(const hex::Color& color) {
        return std::make_shared<hex::Material>("test", color);
    }

    hex::MeshRenderer& AddMesh(const char* mesh, const glm::vec3& position, const glm::vec3& scale,
                               std::shared_ptr<hex::Material> material, hex::Transform* parent = nullptr) {
        hex::GameObject* object = hex::GameObject::Create(mesh, parent);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<hex::MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(std::move(material));
        return *renderer;
    }
    hex::MeshRenderer& AddCube(const glm::vec3& position, const hex::Color& color) {
        return AddMesh("cube", position, glm::vec3(1.0f), MakeMaterial(color));
    }

    hex::Pixels Draw() {
        renderer.Render(scene, kWidth, kHeight);
        return hex::Screenshot::Read(kWidth, kHeight);
    }
    static Rgb At(const hex::Pixels& pixels, int x, int y) { return Rgb(pixels.At(x, y)); }
    static Rgb Centre(const hex::Pixels& pixels) { return At(pixels, kWidth / 2, kHeight / 2); }
    static Rgb BackgroundRgb() { return Rgb(0x334C66FFu); }

    hex::HeadlessGlContext context;
    hex::Renderer renderer;
};

}  // namespace hextest
