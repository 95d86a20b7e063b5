/*
 * Turns the snake's messages into short visuals on parts found once under the head. Init locates
 * those parts and then applies the stored hat, which needs the hat list filled first. Handlers
 * that receive an object check it, then show pooled effects, start swells on segments or run
 * coroutines. A part that was not found is skipped and the rest still plays. The handles of the
 * coroutines and of the delayed hide stay in fields, so the next trigger can stop the earlier one
 * before it starts another.
 */
#include "game/Snake/PlayerViewMgr.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "engine/ui/TextMesh.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "game/Battle/BattleMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/BattleTextShowMgr.h"
#include "game/Framework/CoDelegator.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PopProxy.h"
#include "game/Snake/Torso.h"
#include "game/UI/LevelBannerWindow.h"
#include "game/World/FxProxy.h"
#include "game/World/SwellThenRestore.h"

namespace hexgame {
namespace {

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling, so the first match in this order wins. The starting transform itself is not tested.
// Returns nullptr when no descendant has the name.
hex::Transform* FindDescendant(hex::Transform& from, std::string_view name) {
    for (hex::Transform* child : from.children()) {
        if (child->gameObject().name() == name) return child;
        if (hex::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Shows the object; one already shown is switched off and on, so its effect plays again.
void ShowAgain(hex::GameObject* object) {
    if (object == nullptr) return;
    if (object->activeSelf()) object->SetActive(false);
    object->SetActive(true);
}

// Accepts null, so callers can pass what a Ref yields without testing it.
void Hide(hex::GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------------

void PlayerViewMgr::Init() {
    playerMgr = &PlayerMgr::Instance();
    if (hex::Transform* head = playerMgr->SnakeHead()) {
        FindViewParts(*head);
    } else {
        hex::Log::Error("PlayerViewMgr: the snake has no head; its presentation stays empty");
    }
    // Comes after FindViewParts, because ChangeHat picks from the list filled there. Without a
    // head the list is empty: no hat shows, yet hatIndex still takes the stored value.
    ChangeHat(StoredHatIndex());
}

void PlayerViewMgr::FindViewParts(hex::Transform& head) {
    const hex::GameObject& headObject = head.gameObject();
    // A missing part only logs a warning. Its reference stays empty, and the methods that use it
    // test for that.
    const auto missing = [&headObject](std::string_view part) {
        hex::Log::Warning("PlayerViewMgr: \"{}\" has no {}; it is not shown", headObject.name(), part);
    };

    explosion = Util::GetChildControl<hex::GameObject>(headObject, kExplosionPath);
    if (!explosion) missing(kExplosionPath);

    // Emptied first, so a repeated search does not list the hats twice. The order of the bone's
    // children decides which hat an index means.
    hats.clear();
    if (hex::Transform* bone = head.Find(kHatBonePath)) {
        for (hex::Transform* hat : bone->children()) {
            hats.emplace_back(&hat->gameObject());
            hat->gameObject().SetActive(false);
        }
    } else {
        missing(kHatBonePath);
    }

    SnakeAnim = Util::GetChildControl<hex::Animator>(headObject, kAnimatorPath);
    if (!SnakeAnim) missing("animator on \"snake head\"");

    enemyInSnakeMouth = Util::GetChildControl<hex::GameObject>(headObject, kMouthModelPath);
    // Cleared before the search, so an animator from an earlier search cannot outlive its model.
    enemyInSnakeMouthAnim = nullptr;
    if (hex::GameObject* model = enemyInSnakeMouth.Get()) {
        model->SetActive(false);
        if (hex::Transform* character = FindDescendant(model->transform(), kMouthCharacter))
            enemyInSnakeMouthAnim = character->gameObject().GetComponent<hex::Animator>();
        if (!enemyInSnakeMouthAnim) missing("animator on \"Character_48\" in the mouth");
    } else {
        missing(kMouthModelPath);
    }
}

// Hats come from the hat cards: 0 (none) to one per hat card. Anything else was not stored by the
// game.
std::int32_t PlayerViewMgr::StoredHatIndex() const {
    const std::int32_t stored = LocalSave::GetInt(SNAKEHHapindex, 0);
    // Both ends are allowed. An index that passes here may still exceed the number of hat models
    // found; ChangeHat then shows none.
    if (stored >= 0 && stored <= CardMgr::CupCard) return stored;
    hex::Log::Error("PlayerViewMgr: stored \"{}\" = {} is outside 0..{}; no hat is worn", SNAKEHHapindex,
                    stored, CardMgr::CupCard);
    return 0;
}

// ---- Hat, stored view, explosion --------------------------------------------------------------

void PlayerViewMgr::ChangeHat(std::int32_t _hatIndex) {
    // Set before the range test below, so SaveViewData writes the index asked for even when no
    // model matches it.
    hatIndex = _hatIndex;
    for (const hex::Ref<hex::GameObject>& hat : hats)
        Hide(hat.Get());
    // Widened to 64 bits so that subtracting 1 cannot overflow, even from the lowest 32-bit value.
    // With three hats, index 1 shows hats[0], index 0 gives -1 and shows none, and index 4 gives
    // 3, which is past the end.
    const std::int64_t shown = static_cast<std::int64_t>(hatIndex) - 1;
    if (shown < 0 || shown >= static_cast<std::int64_t>(hats.size())) return;
    if (hex::GameObject* object = hats[static_cast<std::size_t>(shown)].Get()) object->SetActive(true);
}

void PlayerViewMgr::SaveViewData() {
    LocalSave::SetInt(SNAKEHHapindex, hatIndex);
}

// Resets only the stored value. The worn hat and hatIndex stay, so a later SaveViewData writes the
// worn index back.
void PlayerViewMgr::DeleteViewData() {
    LocalSave::SetInt(SNAKEHHapindex, 0);
}

void PlayerViewMgr::SnakeExplosion() {
    hex::GameObject* shown = explosion.Get();
    if (shown == nullptr) return;
    ShowAgain(shown);
    // A second explosion within the first one's time keeps its full time on screen.
    StopRoutine(explosionHide_);
    // The callback holds its own copy of the reference rather than this object, and Hide accepts
    // an empty one.
    explosionHide_ =
        ToolMgr::Instance().DelayCallBack([object = explosion] { Hide(object.Get()); }, kExplosionTime);
}

// ---- Effects ----------------------------------------------------------------------------------

hex::GameObject* PlayerViewMgr::ShowEffect(std::string_view name, const glm::vec3& position,
                                           const glm::vec3& scale) {
    hex::GameObject* effect = ObjectPool::Instance().Get(kFxFolder, name);
    if (effect == nullptr) return nullptr;  // the pool has logged the missing template
    // A pooled clone may have been used before, so its scale and position are set on each call,
    // even for a scale of 1.
    effect->transform().SetLocalScale(scale);
    effect->transform().SetPosition(position);
    Util::AddMissingComponent<FxProxy>(*effect);
    return effect;
}

void PlayerViewMgr::Swell(Torso& segment, const glm::vec3& endScale) {
    hex::Transform* trans = segment.Trans.Get();
    if (trans == nullptr) return;
    SwellThenRestore* swell = Util::AddMissingComponent<SwellThenRestore>(trans->gameObject());
    // The peak is taken from the scale at this moment, the end from the caller. A level 3 segment
    // at rest has scale (3 + 2) x 0.2 = 1.0, so it peaks at 1.2 and returns to 1.0.
    swell->StartWork(trans->localScale() * kSwellPeak, endScale, kSwellSpeed);
}

void PlayerViewMgr::CureExorcismsHP(const msg::SnakeCureHP& cure) {
    const hex::Transform* healed = cure.healed.Get();
    // Torso::Heal posts whatever its Trans yields, so null is possible. It also posts for a
    // segment already at full hit points, which therefore sparkles too.
    if (healed == nullptr) return;
    ShowEffect(kHealEffect, healed->position() + kHealOffset, kHealScale);
}

void PlayerViewMgr::BodyDestroy(const msg::SnakeBodyDestroy& loss) {
    const hex::Transform* destroyed = loss.segment.Get();
    const std::int32_t level = loss.level;
    if (destroyed == nullptr) return;
    // Level 3 asks the pool for "Break 3". A level without a template of that name shows nothing.
    breakName_.assign(kBreakEffectPrefix);
    fmt::format_to(std::back_inserter(breakName_), "{}", level);
    ShowEffect(breakName_, destroyed->position(), glm::vec3(1.0f));
}

void PlayerViewMgr::ExtendExorcism(const msg::ExtendExorcism& extension) {
    Torso* segment = extension.segment;
    if (segment == nullptr) return;
    // Ends at the size its level calls for, not at the present scale, so a segment caught in
    // mid-swell still settles at the right size.
    Swell(*segment, glm::vec3(segment->Scale()));
}

void PlayerViewMgr::MergeExorcism(const msg::MergerExorcism& merge) {
    Torso* segment = merge.merged;
    if (segment == nullptr) return;
    const glm::vec3 at = segment->Position();
    ShowEffect(kDashEffect, at, glm::vec3(1.0f));
    ShowEffect(kBeamEffect, at, glm::vec3(1.0f));
    // Here the swell ends at the scale the segment has now. The effects above and the pop below do
    // not depend on Trans, since Position falls back to the path node.
    if (const hex::Transform* trans = segment->Trans.Get()) Swell(*segment, trans->localScale());
    PopMerge(*segment);
}

// The merge pop: the segment's level number swells with a flash of its level's colour, "LV N"
// rises above it in that colour, and a level the snake has not had before in this run is
// announced on the HUD while the battle runs (its highest level is raised in the frame after).
void PlayerViewMgr::PopMerge(const Torso& segment) {
    const hex::Color colour = segment.BodyColour();
    // Moves each channel 45% of the way to white, so dark level colours flash visibly: 0.2 becomes
    // 0.2 + 0.8 x 0.45 = 0.56. Alpha is fixed at 1 whatever the material has.
    const hex::Color flash{hex::Lerp(colour.r, 1.0f, 0.45f), hex::Lerp(colour.g, 1.0f, 0.45f),
                           hex::Lerp(colour.b, 1.0f, 0.45f), 1.0f};
    if (hex::TextMesh* mark = segment.levelMark.Get()) {
        PopProxy* pop = Util::AddMissingComponent<PopProxy>(mark->gameObject());
        // The rest colour is the same ink Torso::ShowLevel sets, so the number ends the pop
        // looking as it did before. Rise and fade keep their defaults, so it stays in place and
        // opaque.
        pop->Play({.seconds = kMarkPopSeconds,
                   .peakScale = kMarkPopPeak,
                   .flash = flash,
                   .rest = Torso::LevelMarkInk(colour)});
    }
    if (hex::GameObject* label = ObjectPool::Instance().Get(kLevelUpTemplate)) {
        label->transform().SetPosition(segment.Position() + kLevelUpOffset);
        Util::AddMissingComponent<FxProxy>(*label);
        if (hex::TextMesh* text = label->GetComponentInChildren<hex::TextMesh>()) {
            levelUpText_.assign("LV ");
            fmt::format_to(std::back_inserter(levelUpText_), "{}", segment.LV);
            text->SetText(levelUpText_);
            // The pop sits on the text object, while the label's root holds the world position set
            // above. It lasts 1.2 s, so it has ended before FxProxy returns the label to the pool
            // after 2 s.
            PopProxy* pop = Util::AddMissingComponent<PopProxy>(text->gameObject());
            pop->Play({.seconds = kLevelUpSeconds,
                       .peakScale = 1.5f,
                       .rise = kLevelUpRise,
                       .fadeOut = true,
                       .flash = hex::Color::white,
                       .rest = flash});
        }
    }
    const BattleMgr& battle = BattleMgr::Instance();
    // The comparison is strict and relies on MaxLv still holding the old maximum: with MaxLv 4, a
    // merge to 5 is announced and another merge to 4 is not.
    if (battle.State() == BattleState::Game && segment.LV > battle.MaxLv)
        LevelBannerWindow::Announce(segment.LV, flash);
}

void PlayerViewMgr::WhenBeAttack(const msg::BeAttack& attack) {
    hex::Transform* hit = attack.hit.Get();
    const std::int32_t damage = attack.damage;
    if (hit == nullptr) return;
    BattleTextShowMgr::Instance().showDamage(hit->position(), damage);
    // Compares transforms by identity: a hit on a body segment gets its number but no flash.
    if (playerMgr != nullptr && hit == playerMgr->SnakeHead()) SnakeHeadFlash();
}

// ---- Eating -----------------------------------------------------------------------------------

void PlayerViewMgr::WhenEatEnemy(const msg::DestoryEnemy& /*kill*/) {
    if (playerMgr != nullptr) {
        ShowAgain(playerMgr->FX_Spalash_L.Get());
        ShowAgain(playerMgr->FX_Spalash_R.Get());
    }
    // Two eating routines would both drive the one mouth model, and the older would hide it too
    // early. The new routine shows the model again and starts the hold time afresh; a bulge still
    // travelling stops where it is.
    StopRoutine(eatingRoutine);
    eatingRoutine = CoDelegator::StartCoroutine(Eating());
}

hex::Routine PlayerViewMgr::Eating() {
    hex::Log::Info("吃人表现");
    if (hex::GameObject* model = enemyInSnakeMouth.Get()) model->SetActive(true);
    if (hex::Animator* character = enemyInSnakeMouthAnim.Get()) character->SetTrigger("Pa");
    if (hex::Animator* head = SnakeAnim.Get()) head->SetTrigger("Bite");
    co_await hex::WaitSeconds{kMouthHoldTime};

    Hide(enemyInSnakeMouth.Get());
    // The swallowed enemy travels down the body as a bulge; the body is read again at every step
    // (segments come and go meanwhile).
    for (std::size_t i = 0; playerMgr != nullptr && i < playerMgr->Exorcisms.size(); ++i) {
        // This reference is used only before the wait below, because the segment may be gone when
        // the routine resumes.
        Torso& segment = *playerMgr->Exorcisms[i];
        Swell(segment, glm::vec3(segment.Scale()));
        co_await hex::WaitSeconds{kRippleStep};
    }
}

// ---- Red flash --------------------------------------------------------------------------------

void PlayerViewMgr::SnakeHeadFlash() {
    hex::Transform* head = playerMgr != nullptr ? playerMgr->SnakeHead() : nullptr;
    if (head == nullptr) return;
    auto* skin = Util::GetChildControl<hex::SkinnedMeshRenderer>(head->gameObject(), kSkinPath);
    if (skin == nullptr) {
        hex::Log::Warning("PlayerViewMgr: \"{}\" has no skinned mesh at \"{}\"; the hit does not flash",
                          head->gameObject().name(), kSkinPath);
        return;
    }
    // Reached only once the skin is found. Stopping first keeps two routines from writing
    // different colours to the same material in one frame.
    StopRoutine(flashRoutine);
    flashRoutine = CoDelegator::StartCoroutine(Flash(skin->material()));
}

// White to red over a quarter of a second, then back; the last colour set is white.
hex::Routine PlayerViewMgr::Flash(std::shared_ptr<hex::Material> material) {
    float f = 0.0f;
    while (f < 1.0f) {
        f += hex::Time::deltaTime() * kFlashRate;
        material->SetColor(hex::Lerp(hex::Color::white, hex::Color::red, f));
        co_await hex::NextFrame{};
    }
    while (f > 0.0f) {
        f -= hex::Time::deltaTime() * kFlashRate;
        material->SetColor(hex::Lerp(hex::Color::white, hex::Color::red, f));
        co_await hex::NextFrame{};
    }
}

// Takes the field by reference so that it ends up empty. Nothing clears a handle when its routine
// ends by itself, so a finished one can still arrive here.
void PlayerViewMgr::StopRoutine(hex::RoutineHandle& handle) {
    if (handle) CoDelegator::StopCoroutine(handle);
    handle = {};
}

}  // namespace hexgame
