#pragma once
// Routes pointer events (mouse or touch, from the platform or a headless driver) to the UI.
// Events are queued as they arrive and delivered in the frame's first phase (DispatchInput), in
// arrival order; events queued by a listener wait for the next frame.
//
// A press goes to the top-most raycast target under it, in draw order: root canvases by sort
// order, then each canvas tree depth first with later siblings on top of earlier ones and
// children on top of their parent. Skipped: inactive objects, disabled graphics, graphics with
// raycastTarget off, and subtrees under a canvas group whose alpha comes to 0 or that does not
// block raycasts. From the target each kind of event bubbles to the nearest object that handles
// it: an event trigger with an entry of that type (a button also takes the press and release).
// The press then owns its pointer: drags and the release go to the handlers found at the press,
// wherever the pointer goes. A button clicks when the release lands on the same button that was
// pressed, while it is interactable.
//
// The raycast walks the canvas trees without allocating; nothing here allocates in steady state.
#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/LoopSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiFrame.h"

namespace hex {

class Button;
class Canvas;
class GameObject;
class Transform;

class UiEventSystem final : public LoopSystem {
  public:
    UiEventSystem();

    // Screen pixels, origin lower-left, y up.
    void PointerDown(int pointerId, const glm::vec2& position);
    void PointerMove(int pointerId, const glm::vec2& position);
    void PointerUp(int pointerId, const glm::vec2& position);

    void DispatchInput() override;

    // The top-most raycast target at a screen position, or null.
    GameObject* Raycast(const glm::vec2& position);
    bool IsPressed(int pointerId) const;
    std::size_t PressCount() const { return presses_.size(); }
    // Forgets every press and queued event without delivering anything (focus lost, scene change).
    void CancelAll();

  private:
    enum class Kind { Down, Move, Up };
    struct QueuedEvent {
        Kind kind;
        int pointerId;
        glm::vec2 position;
    };
    struct Press {
        int pointerId = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<GameObject> target;
        Ref<EventTrigger> dragHandler;
        Ref<EventTrigger> upHandler;
        Ref<Button> button;
    };

    void Deliver(const QueuedEvent& event);
    void Down(int pointerId, const glm::vec2& position);
    void Move(int pointerId, const glm::vec2& position);
    void Up(int pointerId, const glm::vec2& position, bool mayClick);
    Press* Find(int pointerId);

    void CollectRootCanvases();
    GameObject* HitNode(Transform& node, const UiFrame& parentFrame, float parentAlpha,
                        const glm::vec2& point, bool isCanvasRoot);

    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> delivering_;
    std::vector<Press> presses_;
    std::vector<Canvas*> canvases_;
};

}  // namespace hex
