/*
 * Turns raw pointer input into button presses, clicks and event trigger calls. The three public
 * pointer methods only append to queue_; DispatchInput later replays the events through Deliver.
 * Down raycasts and records the target and its handlers as a Press, which Move and Up find again
 * by pointer id. Up raycasts a second time to decide whether the release is a click. Listeners can
 * change the UI or the press list in the middle of a call, so handlers are kept as Refs and
 * resolved just before use.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace hex {
namespace {

// Starting capacities, not limits: the vectors grow if more is needed.
constexpr std::size_t kReservedEvents = 64;
constexpr std::size_t kReservedPointers = 10;
constexpr std::size_t kReservedCanvases = 16;

// A disabled button counts as absent, so searches carry on to its ancestors. Interactability is
// not tested here: a non-interactable button still takes the press, and Up tests it before the
// click.
Button* LiveButtonOn(const GameObject& object) {
    Button* button = object.GetComponent<Button>();
    return button && button->isActiveAndEnabled() ? button : nullptr;
}

// The nearest button at or above the object.
Button* FindButton(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (Button* button = LiveButtonOn(t->gameObject())) return button;
    }
    return nullptr;
}

// The nearest event trigger at or above the object with an entry of the type. Presses and
// releases stop at a button, which handles them itself.
EventTrigger* FindTrigger(GameObject* from, EventTriggerType type) {
    // Drags pass through buttons. With a button inside a panel whose trigger handles Drag and
    // PointerDown, a press on the button finds the panel for Drag but nothing for PointerDown.
    const bool buttonsCatch = type != EventTriggerType::Drag;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& object = t->gameObject();
        EventTrigger* trigger = object.GetComponent<EventTrigger>();
        // Tested before the button check, so a trigger on the button's own object still gets
        // presses and releases.
        if (trigger && trigger->isActiveAndEnabled() && trigger->Handles(type)) return trigger;
        if (buttonsCatch && LiveButtonOn(object)) return nullptr;
    }
    return nullptr;
}

// The state is checked again at delivery, because the trigger may have gone or been disabled since
// the press found it.
void Send(const Ref<EventTrigger>& handler, EventTriggerType type, const PointerEventData& data) {
    EventTrigger* trigger = handler.Get();
    if (trigger && trigger->isActiveAndEnabled()) trigger->Invoke(type, data);
}

}  // namespace

UiEventSystem::UiEventSystem() {
    queue_.reserve(kReservedEvents);
    delivering_.reserve(kReservedEvents);
    presses_.reserve(kReservedPointers);
    canvases_.reserve(kReservedCanvases);
}

void UiEventSystem::PointerDown(int pointerId, const glm::vec2& position) {
    queue_.push_back({Kind::Down, pointerId, position});
}

void UiEventSystem::PointerMove(int pointerId, const glm::vec2& position) {
    queue_.push_back({Kind::Move, pointerId, position});
}

void UiEventSystem::PointerUp(int pointerId, const glm::vec2& position) {
    queue_.push_back({Kind::Up, pointerId, position});
}

void UiEventSystem::DispatchInput() {
    // After the swap, events queued by listeners go into the other vector and cannot disturb this
    // loop. Both buffers keep their capacity for reuse. A listener must not call DispatchInput
    // itself, as that would swap the vector being iterated.
    delivering_.swap(queue_);
    for (const QueuedEvent& event : delivering_)
        Deliver(event);
    delivering_.clear();
}

void UiEventSystem::CancelAll() {
    for (Press& press : presses_) {
        // Buttons are still told that the pointer is gone, but no PointerUp trigger runs and
        // nothing clicks.
        if (Button* button = press.button.Get()) button->PointerReleased();
    }
    presses_.clear();
    queue_.clear();
}

bool UiEventSystem::IsPressed(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointerId == pointerId; });
}

// The result points into presses_ and is valid only until a press is added or removed. Callers
// copy what they need before running listeners.
UiEventSystem::Press* UiEventSystem::Find(int pointerId) {
    for (Press& press : presses_) {
        if (press.pointerId == pointerId) return &press;
    }
    return nullptr;
}

void UiEventSystem::Deliver(const QueuedEvent& event) {
    switch (event.kind) {
        case Kind::Down:
            Down(event.pointerId, event.position);
            break;
        case Kind::Move:
            Move(event.pointerId, event.position);
            break;
        case Kind::Up:
            Up(event.pointerId, event.position, true);
            break;
    }
}

void UiEventSystem::Down(int pointerId, const glm::vec2& position) {
    // A second press of a pointer that never came up: its release was lost, so end that press
    // without a click.
    if (Find(pointerId)) Up(pointerId, position, false);

    // The target may be null. The press is recorded all the same, so IsPressed reports the pointer
    // as down, but it has no handlers.
    GameObject* target = Raycast(position);
    Press press;
    press.pointerId = pointerId;
    press.pressPosition = position;
    press.lastPosition = position;
    press.target = target;
    press.dragHandler = FindTrigger(target, EventTriggerType::Drag);
    press.upHandler = FindTrigger(target, EventTriggerType::PointerUp);
    press.button = FindButton(target);
    // Kept as a Ref because PointerPressed runs before it is used. It is not stored in the press,
    // since it is needed just once.
    const Ref<EventTrigger> downHandler = FindTrigger(target, EventTriggerType::PointerDown);
    // Recorded before anything is called, so listeners already see the press. The code below uses
    // the local copy, because a listener may change presses_.
    presses_.push_back(press);

    if (Button* button = press.button.Get()) button->PointerPressed();
    PointerEventData data{pointerId, position, {0.0f, 0.0f}, position, target};
    Send(downHandler, EventTriggerType::PointerDown, data);
}

void UiEventSystem::Move(int pointerId, const glm::vec2& position) {
    Press* press = Find(pointerId);
    // Moves without a press are dropped, so there is no hover, and so are moves to the same
    // position. There is no drag threshold: pressed at (10, 10), then moved to (14, 10) and (14,
    // 13), the pointer sends deltas (4, 0) and (0, 3), with the press position staying (10, 10).
    if (!press || position == press->lastPosition) return;
    PointerEventData data{pointerId, position, position - press->lastPosition, press->pressPosition,
                          press->target.Get()};
    // Stored before Send, since press may dangle once the listener has run.
    press->lastPosition = position;
    const Ref<EventTrigger> handler = press->dragHandler;  // the listener may end the press
    Send(handler, EventTriggerType::Drag, data);
}

void UiEventSystem::Up(int pointerId, const glm::vec2& position, bool mayClick) {
    Press* found = Find(pointerId);
    if (!found) return;
    // Copied and erased before any call out, so listeners see the pointer as up and can start or
    // cancel presses without invalidating the data used below.
    const Press press = *found;
    presses_.erase(presses_.begin() + (found - presses_.data()));

    Button* pressedButton = press.button.Get();
    if (pressedButton) pressedButton->PointerReleased();
    PointerEventData data{pointerId, position, position - press.lastPosition, press.pressPosition,
                          press.target.Get()};
    Send(press.upHandler, EventTriggerType::PointerUp, data);

    if (!mayClick || !pressedButton) return;
    // Looked up again: the release listener may have changed the UI.
    Button* button = press.button.Get();
    // Only the release point matters, so sliding off the button and back still clicks. FindButton
    // climbs from the hit object, so pressing a button's icon and releasing on its label counts as
    // the same button.
    if (button && FindButton(Raycast(position)) == button && button->IsInteractable())
        button->Click();
}

GameObject* UiEventSystem::Raycast(const glm::vec2& position) {
    CollectRootCanvases();
    // Converted once here; the rect tests in HitNode are all in canvas units.
    const glm::vec2 point = UiScreen::ScreenToCanvas(position);
    const UiFrame screen = UiFrame::Canvas();
    // The list is sorted in draw order, so walking it backwards meets the top-most canvas first.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        if (GameObject* hit = HitNode(canvases_[i]->transform(), screen, 1.0f, point, true)) return hit;
    }
    return nullptr;
}

// Rebuilt for each raycast, as canvases may have been enabled, disabled or reordered since the
// last one. The raw pointers are meant for that raycast alone.
void UiEventSystem::CollectRootCanvases() {
    canvases_.clear();
    for (Canvas* canvas : Canvas::Enabled()) {
        if (canvas->IsRoot()) canvases_.push_back(canvas);
    }
    std::sort(canvases_.begin(), canvases_.end(),
              [](const Canvas* a, const Canvas* b) { return Canvas::DrawsBefore(*a, *b); });
}

// Searches a subtree in reverse draw order: later children first, then earlier ones, then the node
// itself. The first hit is therefore the top-most. Frame and alpha are handed down, so no node has
// to walk back up to its root.
GameObject* UiEventSystem::HitNode(Transform& node, const UiFrame& parentFrame, float parentAlpha,
                                   const glm::vec2& point, bool isCanvasRoot) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return nullptr;

    RectTransform* rt = RectTransform::Of(object);
    // A root canvas uses the full canvas frame as given. ResolveIn lays the node out afresh, so
    // the hit test sees current positions even if the UI moved since the last frame was drawn.
    const UiFrame frame = isCanvasRoot ? parentFrame
                          : rt         ? rt->ResolveIn(parentFrame)
                                       : parentFrame.PassThrough(node);
    // Objects without a rect transform are rare (plain containers): look their group up directly.
    const CanvasGroup* group = rt ? rt->canvasGroup() : object.GetComponent<CanvasGroup>();
    float alpha = parentAlpha;
    // A disabled group neither blocks nor fades. Alphas multiply down the tree: two nested groups
    // at 0.5 give 0.25, which can still be hit; only a product of 0 or less hides the subtree.
    if (group && group->enabled()) {
        if (!group->blocksRaycasts()) return nullptr;
        alpha *= group->alpha();
    }
    if (alpha <= 0.0f) return nullptr;

    const std::vector<Transform*>& children = node.children();
    // Children are tried before this node's own rect is tested, so a child lying outside its
    // parent can still be hit.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (GameObject* hit = HitNode(*children[i], frame, alpha, point, false)) return hit;
    }
    const Graphic* graphic = rt ? rt->graphic() : nullptr;
    // The graphic's own colour is not consulted, so a fully transparent one still catches the
    // pointer. A node without a rect transform has no graphic here and cannot be the target,
    // though its children can.
    if (graphic && graphic->enabled() && graphic->raycastTarget() && frame.CanvasRect().Contains(point)) {
        return &object;
    }
    return nullptr;
}

}  // namespace hex
