/*
 * Points the player at enemies drawn off the canvas, with arrowhead images around the screen's
 * edge. While the group is active, each Update gathers those enemies into targets_, nearest first,
 * rebuilds layout_ from the HUD rects shown at that moment, then places or hides every image. Bind
 * has to run first, since it finds the images and the rects to avoid; without a group Update
 * returns at once. An image belongs to a rank, not to an enemy, so one enemy may move from image
 * to image as the distances change.
 */
#include "game/UI/EdgeMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/Util.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BaseWindow.h"
#include "game/UI/ScreenPoint.h"

namespace hexgame {
namespace {

constexpr const char* kGroup = "Root/EdgeMarkers";
// Everything the battle screen draws at its edges, whenever it is shown.
constexpr const char* kBlockerPaths[] = {
    "Root/NeedKill", "Root/Gold coin limit", "Root/HP",        "Root/progress bar BG", "Root/Level",
    "Root/AD Button", "Root/Operating range", "Root/Settings", "Root/Paused",
};
constexpr hex::Color kArcherColour{1.0f, 0.70f, 0.25f};
constexpr hex::Color kLaserColour{0.10f, 0.83f, 0.83f};
constexpr hex::Color kOtherColour{1.0f, 1.0f, 1.0f};

// Height is left out: an enemy 3 along x and 4 along z is 5 away however high it stands.
float Planar(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The screen inside its safe-area insets, in canvas units.
hex::UiRect SafeFrame() {
    // Dividing by the scale factor brings the insets into canvas units. The y axis grows upward,
    // so the bottom inset goes into the minimum and the top one comes off the maximum.
    const glm::vec2 canvas = hex::UiScreen::CanvasSize();
    const hex::SafeInsets& insets = hex::UiScreen::safeInsets();
    const float scale = hex::UiScreen::ScaleFactor();
    const glm::vec2 min{insets.left / scale, insets.bottom / scale};
    const glm::vec2 max{canvas.x - insets.right / scale, canvas.y - insets.top / scale};
    return hex::UiRect::FromMinMax(min, max);
}

// A rect too small for the margin ends with a side of 0, never a negative one.
hex::UiRect Shrunk(const hex::UiRect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.width - by * 2.0f), std::max(0.0f, r.height - by * 2.0f)};
}

}  // namespace

void EdgeMarkers::Bind(BaseWindow& window) {
    group_ = Util::GetChildControl<hex::GameObject>(window.gameObject(), kGroup);
    for (std::size_t i = 0; i < kMost; ++i) {
        const std::string path = std::string(kGroup) + "/" + std::to_string(i);
        images_[i] = Util::GetChildControl<hex::Image>(window.gameObject(), path);
        rects_[i] = Util::GetChildControl<hex::RectTransform>(window.gameObject(), path);
        // No pointer step is -1, so the first Show after Bind sets a sprite whatever the
        // direction.
        shownStep_[i] = -1;
        Hide(i);
    }
    blockers_.clear();
    for (const char* path : kBlockerPaths) {
        if (auto* rect = Util::GetChildControl<hex::RectTransform>(window.gameObject(), path))
            blockers_.push_back(rect);
    }
}

hex::Color EdgeMarkers::Tint(HitCause shot, float distance) {
    hex::Color colour = shot == HitCause::Arrow ? kArcherColour : shot == HitCause::Laser ? kLaserColour : kOtherColour;
    // Linear between the two distances and flat outside them: at 13 world units far is (13 - 6) /
    // 14 = 0.5 and the opacity 1 - 0.65 * 0.5 = 0.675.
    const float far = hex::Clamp((distance - kNear) / (kFar - kNear), 0.0f, 1.0f);
    colour.a = kNearAlpha + (kFarAlpha - kNearAlpha) * far;
    return colour;
}

void EdgeMarkers::Update() {
    if (!group_ || !group_->activeInHierarchy()) return;
    const hex::Transform* head = PlayerMgr::Instance().SnakeHead();
    if (head) FindTargets(head->position());
    else targets_.clear();
    // Has to come before the Show calls, which ask layout_ for their places. With no targets
    // nobody reads the layout, so the work is skipped.
    if (!targets_.empty()) BlockTheHud();
    const glm::vec2 from = head ? ScreenPoint::Of(head->position()).canvas : glm::vec2(0.0f);
    for (std::size_t i = 0; i < kMost; ++i) {
        if (i < targets_.size()) Show(i, targets_[i], from);
        else Hide(i);
    }
}

// The enemies drawn off the canvas, nearest first, at most kMost.
void EdgeMarkers::FindTargets(const glm::vec3& head) {
    targets_.clear();
    for (const EnemyMgr::Entry& entry : EnemyMgr::Instance().Enemys) {
        const EnemyUnit* enemy = entry.second.get();
        const hex::GameObject* object = enemy ? enemy->unit.Get() : nullptr;
        if (!object || !object->activeInHierarchy()) continue;
        const glm::vec3 at = object->transform().position();
        const ScreenPoint point = ScreenPoint::Of(at);
        // The canvas point alone is not enough: a position behind the camera can still project
        // onto the canvas, and that enemy needs a marker too.
        if (point.inFront && ScreenPoint::OnCanvas(point.canvas)) continue;
        targets_.push_back({point.canvas, Planar(at, head), enemy->Shot()});
    }
    const auto nearer = [](const Target& a, const Target& b) { return a.distance < b.distance; };
    // Only the first kept entries need an order, so the rest stay unsorted and are cut off. With 8
    // enemies 5 are kept, with 3 all of them.
    const std::size_t kept = std::min(kMost, targets_.size());
    std::partial_sort(targets_.begin(), targets_.begin() + static_cast<std::ptrdiff_t>(kept), targets_.end(), nearer);
    targets_.resize(kept);
}

void EdgeMarkers::BlockTheHud() {
    layout_.Reset(Shrunk(SafeFrame(), kEdgeMargin), kHalfSize);
    for (hex::RectTransform* rect : blockers_) {
        if (rect->gameObject().activeInHierarchy()) layout_.Block(rect->CanvasRect());
    }
}

void EdgeMarkers::Show(std::size_t index, const Target& target, const glm::vec2& from) {
    hex::Image* image = images_[index];
    hex::RectTransform* rect = rects_[index];
    if (!image || !rect) return;
    const std::optional<glm::vec2> at = layout_.Place(from, target.canvas);
    if (!at) {
        Hide(index);
        return;
    }
    const glm::vec2 way = target.canvas - from;
    // With x as the first argument the angle is 0 straight up and grows clockwise: a way of (1, 0)
    // gives 90 degrees.
    const int step = PointerSprite::Step(std::atan2(way.x, way.y) * hex::kRad2Deg);
    if (step != shownStep_[index]) {
        shownStep_[index] = step;
        image->SetSprite(Arrowhead(step));
    }
    image->SetColor(Tint(target.shot, target.distance));
    // Place answers from the canvas's corner, while the anchored position counts from its middle,
    // so the middle of the canvas becomes (0, 0).
    rect->SetAnchoredPosition(*at - hex::UiScreen::CanvasSize() * 0.5f);
    rect->SetSizeDelta(glm::vec2(kHalfSize * 2.0f));
    image->gameObject().SetActive(true);
}

void EdgeMarkers::Hide(std::size_t index) {
    if (images_[index]) images_[index]->gameObject().SetActive(false);
}

// Loaded once each: markers that turn every frame allocate nothing.
const std::shared_ptr<const hex::Sprite>& EdgeMarkers::Arrowhead(int step) {
    std::shared_ptr<const hex::Sprite>& sprite = arrowheads_[static_cast<std::size_t>(step)];
    if (!sprite) sprite = LocalAssetMgr::Instance().Load_UISprite(PointerSprite::kAtlas, PointerSprite::Name(step));
    return sprite;
}

}  // namespace hexgame
