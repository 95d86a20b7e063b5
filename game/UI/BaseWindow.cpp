/*
 * Runs a window through creation, opening and closing, with hasOpen turning repeated DoOpen or
 * DoClose calls into no-ops. The open and close animations share tweener_ and fade_, and starting
 * either kills what both handles hold, so a reversed animation cannot finish later and run the
 * wrong hook. Completion hangs on tweener_ alone, which leads to OnOpen or OnClose; without an
 * animation those hooks run at once. A mask taken on opening is held until OnClose.
 */
#include "game/UI/BaseWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/UI/MaskItemView.h"
#include "game/UI/WindowInfo.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

constexpr std::string_view kBackdropTemplate = "WindowClose";
constexpr std::string_view kNotImplemented = "未实现";

}  // namespace

WindowInfo* BaseWindow::windowInfo() {
    // The flag remembers a failed search too, so a WindowInfo added after the first call is not
    // picked up.
    if (!windowInfoLooked_) {
        windowInfo_ = GetComponent<WindowInfo>();
        windowInfoLooked_ = true;
    }
    return windowInfo_.Get();
}

// ---- Creation ---------------------------------------------------------------------------------

void BaseWindow::Awake() {
    if (const WindowInfo* info = windowInfo()) {
        if (info->closeOnEmpty && !emptyClose_) AddBackdrop(*info);
    } else {
        hex::Log::Error("{}未添加WindowInfo组件", WindowName());
    }
    // InitCtrl runs before canvasGroup_ is filled below, so overrides get null from canvasGroup().
    InitCtrl();
    hex::CanvasGroup* group = GetComponent<hex::CanvasGroup>();
    canvasGroup_ = group ? group : gameObject().AddComponent<hex::CanvasGroup>();
}

// The backdrop lies behind all of the window's own content and closes the window when tapped.
void BaseWindow::AddBackdrop(const WindowInfo& /*info*/) {
    const hex::GameObject* prototype = LocalAssetMgr::Instance().Load_UIPrefab(kBackdropTemplate);
    if (!prototype) return;  // the loader has logged it
    hex::GameObject* backdrop = gameObject().scene().Instantiate(*prototype, &transform(), false);
    backdrop->SetLayer(gameObject().layer());
    backdrop->SetName("EmptyClose");
    backdrop->transform().SetAsFirstSibling();
    emptyClose_ = backdrop;
    if (auto* button = backdrop->GetComponentInChildren<hex::Button>(true)) {
        // Drops listeners the clone brought along, leaving the close as the sole reaction.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { CloseWindow(); });
    }
}

// ---- Opening ----------------------------------------------------------------------------------

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    // Set before the hooks run, so they see the window as open and a nested DoOpen returns at
    // once.
    hasOpen = true;
    WindowInfo* info = windowInfo();
    // The last close may have left scale or alpha at 0; without the reset a window with no open
    // animation would stay invisible.
    ResetForOpen(info);
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    PlayOpenAnimation(info);
    TakeMask(info);
}

void BaseWindow::ResetForOpen(const WindowInfo* info) {
    transform().SetLocalPosition(info ? info->openPos : glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));
    if (hex::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(1.0f);
}

void BaseWindow::PlayOpenAnimation(const WindowInfo* info) {
    StopAnimations();
    // A null info selects None, so the cases that read info's positions never run without one.
    const OpenAnimType type = info ? info->openAnimType : OpenAnimType::None;
    const float time = info ? info->animTime : 0.0f;
    hex::Transform& root = transform();
    switch (type) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Position:
            root.SetLocalPosition(info->defaultPos);
            tweener_ = hex::DOLocalMove(root, info->openPos, time);
            break;
        case OpenAnimType::Scale:
            root.SetLocalScale(glm::vec3(0.0f));
            tweener_ = hex::DOScale(root, glm::vec3(1.0f), time);
            break;
        case OpenAnimType::Alpha:
            SetAlpha(0.0f);
            tweener_ = Fade(1.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            SetAlpha(0.0f);
            root.SetLocalScale(glm::vec3(0.0f));
            tweener_ = hex::DOScale(root, glm::vec3(1.0f), time);
            // Runs for the same time as the scale but has no completion callback, so OnOpen is
            // called once.
            fade_ = Fade(1.0f, time);
            break;
        case OpenAnimType::Custom:
            OnOpen();
            hex::Log::Error("{}", kNotImplemented);
            return;
    }
    tweener_ = tweener_.SetUpdate(true).OnComplete([this] { OpenAnimationDone(); });
}

void BaseWindow::OpenAnimationDone() {
    // Cleared before the hook: if OnOpen closes the window, the closing tween goes into tweener_
    // and must not be wiped afterwards.
    tweener_ = {};
    OnOpen();
}

void BaseWindow::TakeMask(const WindowInfo* info) {
    if (!info || !info->mask) return;
    // Reopening during a close animation skips that close's OnClose, so the earlier mask is still
    // held and is given back here first.
    ReleaseMask();
    mask_ = WindowMgr::Instance().GetMaskView(transform());
}

// ---- Closing ----------------------------------------------------------------------------------

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (needPlay) {
        PlayCloseAnimation(windowInfo());
    } else {
        // Kills an opening still under way, which would otherwise call OnOpen on a closed window.
        StopAnimations();
        OnClose();
    }
}

void BaseWindow::PlayCloseAnimation(const WindowInfo* info) {
    StopAnimations();
    const OpenAnimType type = info ? info->closeAnimType : OpenAnimType::None;
    const float time = info ? info->animTime : 0.0f;
    hex::Transform& root = transform();
    switch (type) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Position:
            // The move restarts from openPos even if the opening was cut short, while the scale
            // and fade cases set no start and go on from the current value, such as 0.4 down to 0.
            root.SetLocalPosition(info->openPos);
            tweener_ = hex::DOLocalMove(root, info->defaultPos, time);
            break;
        case OpenAnimType::Scale:
            tweener_ = hex::DOScale(root, glm::vec3(0.0f), time);
            break;
        case OpenAnimType::Alpha:
            tweener_ = Fade(0.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener_ = hex::DOScale(root, glm::vec3(0.0f), time);
            fade_ = Fade(0.0f, time);
            break;
        case OpenAnimType::Custom:
            OnClose();
            hex::Log::Error("{}", kNotImplemented);
            return;
    }
    tweener_ = tweener_.SetUpdate(true).OnComplete([this] { CloseAnimationDone(); });
}

void BaseWindow::CloseAnimationDone() {
    tweener_ = {};
    OnClose();
}

void BaseWindow::OnClose() {
    ReleaseMask();
    gameObject().SetActive(false);
}

void BaseWindow::ReleaseMask() {
    if (!mask_) return;
    mask_->ClearData();
    mask_ = nullptr;
}

void BaseWindow::CloseWindow() {
    // DoClose is left to the manager, which is reached by name.
    WindowMgr::Instance().CloseWindow(WindowName());
}

// ---- Animation helpers ------------------------------------------------------------------------

// The fade beside a ScaleAndAlpha scale is stopped with it, so an interrupted fade never fights
// the next one.
void BaseWindow::StopAnimations() {
    tweener_.Kill();
    tweener_ = {};
    fade_.Kill();
    fade_ = {};
}

void BaseWindow::SetAlpha(float alpha) {
    if (hex::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(alpha);
}

hex::TweenHandle BaseWindow::Fade(float to, float time) {
    hex::CanvasGroup* group = canvasGroup_.Get();
    // Without a canvas group there is nothing to fade and the handle is empty.
    if (!group) return {};
    return hex::DOFloat(
               hex::Ref<hex::Object>(group), [group] { return group->alpha(); },
               [group](float alpha) { group->SetAlpha(alpha); }, to, time)
        .SetUpdate(true);
}

}  // namespace hexgame
