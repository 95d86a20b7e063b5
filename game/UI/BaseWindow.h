#pragma once
// The root component of every window: fixes the order of the life-cycle hooks and plays the open
// and close animations (on unscaled time, so they also run while the battle is paused).
//
// Creation (Awake, once per window object): the backdrop when WindowInfo.closeOnEmpty asks for
// one, then InitCtrl, then the canvas group of the root.
// Opening (DoOpen): reset position, scale and alpha; OnPreOpen; InitMsg; activate; animation;
// OnOpen when it ends (at once without one); then the mask.
// Closing (DoClose): ClearMsg; OnPreClose; animation; OnClose when it ends. The base OnClose frees
// the mask and deactivates the window, so a window stays visible while it animates out.
// Opening while the close animation runs kills it (that close never calls OnClose), and the other
// way round. Windows register their handlers in InitMsg and remove them in ClearMsg, so they hear
// messages only while open.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/WindowInfo.h"

namespace hexgame {

class MaskItemView;

class BaseWindow : public hex::Component {
  public:
    BaseWindow() = default;
    // A copy starts closed, without backdrop, mask or animation: the clone builds its own.
    BaseWindow(const BaseWindow& other) : hex::Component(other) {}

    // True from the start of opening until the start of closing.
    bool hasOpen = false;

    // The class name the window is registered under ("BattleWindow").
    virtual std::string_view WindowName() const = 0;

    // The WindowInfo beside this component, fetched once; null (logged at creation) without one.
    WindowInfo* windowInfo();
    hex::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    hex::GameObject* emptyClose() const { return emptyClose_.Get(); }
    MaskItemView* mask() const { return mask_; }
    const hex::TweenHandle& tweener() const { return tweener_; }

    // Called by WindowMgr only.
    void DoOpen();
    void DoClose(bool needPlay);

    // Asks the window manager to close the window registered under this window's name.
    virtual void CloseWindow();

    void Awake() override;

  protected:
    virtual void InitCtrl() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // Frees the mask and deactivates the window; overrides call this first.
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}

  private:
    void AddBackdrop(const WindowInfo& info);
    void ResetForOpen(const WindowInfo* info);
    void PlayOpenAnimation(const WindowInfo* info);
    void PlayCloseAnimation(const WindowInfo* info);
    void TakeMask(const WindowInfo* info);
    void ReleaseMask();
    void OpenAnimationDone();
    void CloseAnimationDone();
    void StopAnimations();
    void SetAlpha(float alpha);
    hex::TweenHandle Fade(float to, float time);

    hex::Ref<hex::GameObject> emptyClose_;
    MaskItemView* mask_ = nullptr;
    hex::Ref<WindowInfo> windowInfo_;
    bool windowInfoLooked_ = false;
    hex::TweenHandle tweener_;
    hex::TweenHandle fade_;  // the fade running beside a ScaleAndAlpha scale
    hex::Ref<hex::CanvasGroup> canvasGroup_;
};

}  // namespace hexgame
