/*
 * Walks the player through a lesson's marks one at a time, each with a ring, an arrow and a line
 * of text. Begin has to follow the opening of the window: it fills marks_ and shows the first,
 * taps go through Next, and Finish closes the window and reports the lesson to FirstRunGuide.
 * Until marks_ is filled, Update and Next do nothing. Update places everything anew each frame, so
 * the ring follows a target that moves on the screen.
 */
#include "game/UI/GuideWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/Battle/BattleMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/PointerSprite.h"
#include "game/UI/ScreenPoint.h"
#include "game/UI/WindowControl.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

// Canvas units.
constexpr float kRingMargin = 50.0f;
constexpr float kRingSmallest = 200.0f;
constexpr float kWorldTargetSize = 220.0f;
constexpr float kGap = 24.0f;
constexpr float kEdgeMargin = 30.0f;
constexpr float kPulseSpeed = 5.0f;
constexpr float kPulseDepth = 0.06f;

// Canvas points count from the corner, anchored positions from the middle; Place works in the
// first and converts only when it sets a control.
glm::vec2 ToRoot(const glm::vec2& canvas) {
    return canvas - hex::UiScreen::CanvasSize() * 0.5f;
}

// The box keeps one size on the canvas however far the camera is; only its centre follows the
// world point.
hex::UiRect AroundWorld(const glm::vec3& at) {
    const glm::vec2 c = ScreenPoint::Of(at).canvas;
    const float half = kWorldTargetSize * 0.5f;
    return {c.x - half, c.y - half, kWorldTargetSize, kWorldTargetSize};
}

// The strike's red mark reaches this far from its centre (its prefab's zone), in world units.
constexpr float kStrikeMarkReach = 2.1f;

// Where a flat square on the ground around a point is drawn: the box of its edges' middles.
hex::UiRect AroundGround(const glm::vec3& at, float reach) {
    // Starting from the opposite extremes lets the first projected point set both corners.
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& side : {glm::vec3(reach, 0.0f, 0.0f), glm::vec3(-reach, 0.0f, 0.0f),
                                  glm::vec3(0.0f, 0.0f, reach), glm::vec3(0.0f, 0.0f, -reach)}) {
        const glm::vec2 c = ScreenPoint::Of(at + side).canvas;
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return hex::UiRect::FromMinMax(min, max);
}

// A missing node or one without a RectTransform gives a default rect, so callers need no null
// check of their own.
hex::UiRect RectOf(hex::Transform* node) {
    hex::RectTransform* rect = node ? hex::RectTransform::Of(node->gameObject()) : nullptr;
    return rect ? rect->CanvasRect() : hex::UiRect{};
}

}  // namespace

void GuideWindow::InitCtrl() {
    btnNext = FindControl<hex::Button>(*this, "Root/Shade");
    btnSkip = FindControl<hex::Button>(*this, "Root/Skip");
    txtLine = FindControl<hex::Text>(*this, "Root/Bubble/Text");
    txtHint = FindControl<hex::Text>(*this, "Root/Bubble/Hint");
    ring_ = FindControl<hex::RectTransform>(*this, "Root/Ring");
    pointer_ = FindControl<hex::RectTransform>(*this, "Root/Pointer");
    pointerImage_ = FindControl<hex::Image>(*this, "Root/Pointer");
    bubble_ = FindControl<hex::RectTransform>(*this, "Root/Bubble");
}

void GuideWindow::OnPreOpen() {
    // Undoes what OnPreClose did at an earlier closing; without it a reopened guide would let taps
    // fall through to the screen below.
    if (hex::CanvasGroup* group = canvasGroup()) group->SetBlocksRaycasts(true);
}

// While it fades out the guide lets touches through: the tap after the last mark starts the
// battle.
void GuideWindow::OnPreClose() {
    if (hex::CanvasGroup* group = canvasGroup()) group->SetBlocksRaycasts(false);
}

void GuideWindow::InitMsg() {
    // Paired with ClearMsg. Listeners left over from an earlier opening would add up, and one tap
    // would then advance two marks.
    if (btnNext) btnNext->onClick.AddListener([this] { Next(); });
    if (btnSkip) btnSkip->onClick.AddListener([this] { Finish(true); });
}

void GuideWindow::ClearMsg() {
    if (btnNext) btnNext->onClick.RemoveAllListeners();
    if (btnSkip) btnSkip->onClick.RemoveAllListeners();
}

void GuideWindow::Begin(FirstRunGuide::Lesson lesson, const glm::vec3& at) {
    lesson_ = lesson;
    strikeAt_ = at;
    index_ = 0;
    if (lesson == FirstRunGuide::Lesson::Opening) {
        marks_ = {Mark::Steer, Mark::Kills, Mark::Merge};
        // The marks point at HUD controls, so the HUD is brought up before ShowMark measures them;
        // Finish puts the start form back.
        if (BattleWindow* hud = BattleWindow::Instance()) hud->PreviewHud();
    } else {
        marks_ = {Mark::Strike};
    }
    ShowMark();
}

std::string GuideWindow::Line(Mark mark, std::int32_t needKill) {
    switch (mark) {
        case Mark::Steer:
            return std::string(kSteerText);
        case Mark::Kills:
            // The text is a runtime format string, so a placeholder that does not fit needKill
            // throws here instead of failing the build.
            return fmt::format(fmt::runtime(kKillsText), needKill);
        case Mark::Merge:
            return std::string(kMergeText);
        case Mark::Strike:
            break;
    }
    return std::string(kStrikeText);
}

void GuideWindow::ShowMark() {
    if (marks_.empty()) return;
    if (txtLine) txtLine->SetText(Line(mark(), BattleMgr::Instance().NeedKill()));
    if (txtHint) {
        // index_ counts from 0, so the opening lesson reads 1/3, 2/3, 3/3; a lesson of a single
        // mark shows no counter.
        txtHint->SetText(marks_.size() > 1 ? fmt::format("tap to continue   {}/{}", index_ + 1, marks_.size())
                                           : std::string("tap to continue"));
    }
    Place(TargetRect());
}

void GuideWindow::Next() {
    if (!hasOpen || marks_.empty()) return;
    if (index_ + 1 < marks_.size()) {
        ++index_;
        ShowMark();
        return;
    }
    Finish(false);
}

// The opening lesson gives the start screen back as it found it: the HUD's groups hidden again
// behind "START GAME".
void GuideWindow::Finish(bool skipped) {
    if (!hasOpen) return;
    // Closing comes first, and the hasOpen test above keeps a second tap from reporting the lesson
    // twice.
    CloseWindow();
    if (lesson_ == FirstRunGuide::Lesson::Opening) {
        if (BattleWindow* hud = BattleWindow::Instance(); hud && hud->hasOpen) hud->isMain();
    }
    FirstRunGuide::Instance().LessonDone(lesson_, skipped);
}

hex::UiRect GuideWindow::TargetRect() const {
    BattleWindow* hud = BattleWindow::Instance();
    switch (mark()) {
        case Mark::Steer:
            return hud && hud->ctrlRegionRT ? hud->ctrlRegionRT->CanvasRect() : hex::UiRect{};
        case Mark::Kills:
            return RectOf(hud ? hud->NeedKillTR : nullptr);
        case Mark::Merge: {
            const PlayerMgr& snake = PlayerMgr::Instance();
            const hex::Transform* middle = snake.SnakeHead();
            // The middle piece stands for the whole body: of 5 pieces it is index 2. With no
            // pieces, or when that one's transform is gone, the ring falls back to the head.
            if (!snake.Exorcisms.empty()) {
                if (const hex::Transform* t = snake.Exorcisms[snake.Exorcisms.size() / 2]->Trans.Get())
                    middle = t;
            }
            return middle ? AroundWorld(middle->position()) : hex::UiRect{};
        }
        case Mark::Strike:
            break;
    }
    return AroundGround(strikeAt_, kStrikeMarkReach);
}

// The ring around the target, the bubble on the side of it with more room (above a target in
// the lower half), the arrow between the two pointing at the target; the bubble kept on the
// canvas.
void GuideWindow::Place(const hex::UiRect& target) {
    if (!ring_ || !bubble_ || !pointer_) return;
    const glm::vec2 canvas = hex::UiScreen::CanvasSize();
    const glm::vec2 centre = target.center();
    // The longer side decides, so the square ring holds the whole target: a world target gives 220
    // + 2 * 50 = 320, while one of 80 by 40 would give 180 and is raised to 200.
    const float side = std::max(std::max(target.width, target.height) + kRingMargin * 2.0f, kRingSmallest);
    ring_->SetSizeDelta({side, side});
    ring_->SetAnchoredPosition(ToRoot(centre));

    const bool below = centre.y < canvas.y * 0.5f;
    const glm::vec2 bubbleSize = bubble_->sizeDelta();
    const glm::vec2 arrowSize = pointer_->sizeDelta();
    // y grows upward, so a target in the lower half gets +1 and its arrow and bubble are stacked
    // above it.
    const float direction = below ? 1.0f : -1.0f;
    // Both offsets run between centres, hence the half sizes. With a ring of 320, an arrow 80 high
    // and a bubble 160 high, the arrow sits 160 + 24 + 40 = 224 from the target and the bubble 224
    // + 40 + 24 + 80 = 368.
    const float arrowY = centre.y + direction * (side * 0.5f + kGap + arrowSize.y * 0.5f);
    float bubbleY = arrowY + direction * (arrowSize.y * 0.5f + kGap + bubbleSize.y * 0.5f);
    // std::clamp needs a low bound that is not above the high one, so the bubble and its two
    // margins of 30 have to fit the canvas, here in height and below in width.
    bubbleY =
        std::clamp(bubbleY, bubbleSize.y * 0.5f + kEdgeMargin, canvas.y - bubbleSize.y * 0.5f - kEdgeMargin);
    const float bubbleX =
        std::clamp(centre.x, bubbleSize.x * 0.5f + kEdgeMargin, canvas.x - bubbleSize.x * 0.5f - kEdgeMargin);
    bubble_->SetAnchoredPosition(ToRoot({bubbleX, bubbleY}));
    pointer_->SetAnchoredPosition(ToRoot({centre.x, arrowY}));
    // Place runs every frame, so the sprite is set only when the side changes or none is there
    // yet. Step 8 points down at a target below the arrow, step 0 up.
    if (pointerImage_ && (pointsDown_ != below || !pointerImage_->sprite())) {
        pointsDown_ = below;
        Util::SetSprite(pointerImage_, PointerSprite::Name(below ? 8 : 0), PointerSprite::kAtlas);
    }
}

void GuideWindow::Update() {
    if (!hasOpen || marks_.empty()) return;
    Place(TargetRect());
    if (ring_) {
        // The strike lesson runs with the time scale at 0, where scaled time would freeze the
        // pulse. The scale swings between 0.94 and 1.06 and leaves the size set by Place alone.
        const float pulse = 1.0f + kPulseDepth * std::sin(hex::Time::unscaledTime() * kPulseSpeed);
        ring_->transform().SetLocalScale(glm::vec3(pulse, pulse, 1.0f));
    }
}

}  // namespace hexgame
