#pragma once
// A headless GL target of a phone-like size with the UI screen matched to it, an initialised UI
// renderer, a UI root with its four layer canvases, and builders for boxes and labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScreen.h"
#include "support/EngineFixture.h"

namespace hex::rendertest {

// A pixel's 8-bit channels (Pixels::At packs them 0xRRGGBBAA).
struct Rgb {
    int r = 0, g = 0, b = 0;
    Rgb() = default;
    Rgb(int red, int green, int blue) : r(red), g(green), b(blue) {}
    explicit Rgb(std::uint32_t pixel)
        : r(static_cast<int>(pixel >> 24)),
          g(static_cast<int>((pixel >> 16) & 0xFF)),
          b(static_cast<int>((pixel >> 8) & 0xFF)) {}
    bool Near(const Rgb& o, int tolerance = 4) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class UiRendererFixture : public hextest::EngineFixture {
  protected:
    // A tenth of the reference screen: one pixel for ten canvas units.
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;
    static constexpr float kUnitsPerPixel = 10.0f;

    void SetUp() override { Open(kWidth, kHeight); }
    void TearDown() override {
        ui.Shutdown();
        UiScreen::Reset();
    }

    void Open(int width, int height) {
        width_ = width;
        height_ = height;
        std::string error;
        ASSERT_TRUE(context.Create(width, height, error)) << error;
        ASSERT_TRUE(ui.Init(error)) << error;
        UiScreen::SetSize(width, height);
        if (!root) root = UiRoot::Create();
    }

    Transform& Layer(UiLayer layer) { return *UiRoot::LayerCanvas(root->transform(), layer); }

    // A centre-anchored node of the size (canvas units) at an offset from its parent's centre.
    static GameObject* Node(Transform& parent, std::string_view name, glm::vec2 offset, glm::vec2 size) {
        GameObject* node = GameObject::Create(name, &parent);
        RectTransform* rt = node->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return node;
    }
    static Image& Box(Transform& parent, std::string_view name, glm::vec2 offset, glm::vec2 size,
                      const Color& color) {
        Image* image = Node(parent, name, offset, size)->AddComponent<Image>();
        image->SetColor(color);
        return *image;
    }
    static Text& Label(Transform& parent, std::string_view text, glm::vec2 offset, glm::vec2 size,
                       int fontSize, const Color& color) {
        Text* label = Node(parent, text, offset, size)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetColor(color);
        return *label;
    }

    // Clears to the colour and draws the canvases.
    Pixels DrawCanvases(const Color& clear = Color::black) {
        glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer());
        glViewport(0, 0, width_, height_);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats.Reset();
        ui.DrawCanvases(width_, height_, stats);
        return Screenshot::Read(width_, height_);
    }

    // The pixel at canvas units from the centre (x right, y up); Pixels count y from the top.
    Rgb AtCanvas(const Pixels& pixels, glm::vec2 units) const {
        const float scale = UiScreen::ScaleFactor();
        const int x = static_cast<int>(static_cast<float>(width_) * 0.5f + units.x * scale);
        const int y = static_cast<int>(static_cast<float>(height_) * 0.5f - units.y * scale);
        return Rgb(pixels.At(x, y));
    }

    // Writes the picture into the folder HEX_UI_SHOTS names, if any: a way to look at what a test drew.
    static void Keep(const Pixels& pixels, std::string_view name) {
        const char* folder = std::getenv("HEX_UI_SHOTS");
        if (!folder) return;
        std::string error;
        Screenshot::WritePng(pixels, std::string(folder) + "/" + std::string(name) + ".png", error);
    }

    HeadlessGlContext context;
    UiRenderer ui;
    RenderStats stats;
    GameObject* root = nullptr;
    int width_ = kWidth;
    int height_ = kHeight;
};

}  // namespace hex::rendertest
