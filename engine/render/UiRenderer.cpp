#include "engine/render/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlCheck.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/UiMesh.h"
#include "engine/render/UiMeshDrawer.h"
#include "engine/render/WorldUiPainter.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Sprites.h"

namespace hex {

struct UiRenderer::Parts {
    FontAtlas font;
    SpriteAtlas sprites;
    UiGeometry geometry{sprites};
    CanvasPainter canvasPainter{geometry};
    WorldUiPainter worldPainter{geometry};
    UiMesh canvasMesh;
    UiMesh worldMesh;
    // One each, so the second pass of a frame never rewrites a buffer the first still reads.
    UiMeshDrawer canvasDrawer;
    UiMeshDrawer worldDrawer;
    // Sprites in the loader's cache when they were last all placed on the pages.
    std::size_t uploadedSprites = 0;
};

namespace {

// The glyph atlas as white with the distance field in alpha, so it shares the sprite pages.
std::vector<std::uint8_t> WhiteWithAlpha(const std::vector<std::uint8_t>& alpha) {
    // Starts as opaque white and then overwrites each fourth byte: a field value of 128 becomes
    // 255, 255, 255, 128.
    std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4 + 3] = alpha[i];
    return rgba;
}

// Each failure here is logged and leaves the geometry without a font. Init still succeeds, so
// images are drawn and only the texts are absent.
void LoadFont(FontAtlas& font, SpriteAtlas& sprites, UiGeometry& geometry) {
    const std::optional<std::filesystem::path> file = FontAtlas::FindFontFile(Resources::ContentRoot());
    if (!file) {
        Log::Error("UiRenderer: no font at {} or {}; texts are not drawn",
                   (Resources::ContentRoot() / FontAtlas::kContentFont).string(), FontAtlas::kSystemFont);
        return;
    }
    std::string error;
    if (!font.LoadFile(*file, error)) {
        Log::Error("UiRenderer: {}; texts are not drawn", error);
        return;
    }
    const std::vector<std::uint8_t> rgba = WhiteWithAlpha(font.pixels());
    const std::optional<AtlasRegion> region = sprites.Add(font.width(), font.height(), rgba.data());
    if (!region) {
        Log::Error("UiRenderer: the {} x {} glyph atlas fits no texture page; texts are not drawn",
                   font.width(), font.height());
        return;
    }
    geometry.SetFont(&font, *region);
}

void BlendOver() {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target's coverage stays right: 0.5 over an
    // opaque 1.0 gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads that are mirrored or seen from behind still have to show.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);  // UI is drawn in order, never sorted by depth
}

// What the other passes expect to find.
void RestoreState() {
    // The mask also governs glClear, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    Shutdown();
}

bool UiRenderer::Init(std::string& error) {
    Shutdown();
    auto parts = std::make_unique<Parts>();
    if (!parts->sprites.Init(error) || !parts->canvasDrawer.Init("ui canvas", error) ||
        !parts->worldDrawer.Init("ui world", error)) {
        return false;
    }
    LoadFont(parts->font, parts->sprites, parts->geometry);
    // Published only when complete, so a failed Init leaves parts_ null. Moving the pointer keeps
    // Parts at its address, which the font pointer held by geometry relies on.
    parts_ = std::move(parts);
    return true;
}

void UiRenderer::DrawWorld(Scene& scene, const CameraView& camera, RenderStats& stats) {
    if (!parts_) return;
    parts_->worldPainter.Paint(scene, camera, parts_->worldMesh);
    // Leaves before any GL state is touched.
    if (parts_->worldMesh.empty()) return;
    glViewport(0, 0, camera.width, camera.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    BlendOver();
    parts_->worldDrawer.Draw(parts_->worldMesh, camera.viewProjection, parts_->sprites, stats);
    RestoreState();
    HEX_GL_CHECK("world ui");
}

// Every sprite decoded so far goes onto the pages in the frame after it was loaded, so content
// that preloads its sprites during a loading screen pays the uploads there and not on the first
// frame that shows them.
void UiRenderer::UploadLoadedSprites() {
    if (Sprites::CachedCount() == parts_->uploadedSprites) return;
    Sprites::ForEachCached(
        [this](const std::shared_ptr<const Sprite>& sprite) { parts_->sprites.Find(sprite); });
    parts_->uploadedSprites = Sprites::CachedCount();
}

void UiRenderer::DrawCanvases(int width, int height, RenderStats& stats) {
    if (!parts_ || width <= 0 || height <= 0) return;
    UploadLoadedSprites();
    parts_->canvasPainter.Paint(width, height, parts_->canvasMesh);
    if (parts_->canvasMesh.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    BlendOver();
    const glm::mat4 pixelsToClip =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    parts_->canvasDrawer.Draw(parts_->canvasMesh, pixelsToClip, parts_->sprites, stats);
    RestoreState();
    HEX_GL_CHECK("canvases");
}

void UiRenderer::Shutdown() {
    parts_.reset();  // GL objects go with their owners (context still current)
}

}  // namespace hex
