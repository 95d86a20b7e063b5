#pragma once
// A clickable UI node. A click is a press and a release over the same button, while it is
// interactable (its flag, its object active, the component enabled, and no canvas group above
// it switched off). The button catches the press and the release of the pointer, so they do not
// reach an event trigger above it, even when it is not interactable; it needs a raycast target
// (an image) on itself or a child to be hit.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace hex {

class Button final : public Component {
    HEX_COMPONENT(Button)

  public:
    Button() = default;
    Button(const Button& other) : Component(other), interactable_(other.interactable_) {}

    UiEvent<> onClick;

    // Hears every click of every button before its listeners (the game's tap sound); null: none.
    using ClickObserver = void (*)();
    static void ObserveClicks(ClickObserver observer) { clickObserver_ = observer; }
    void Click() {
        if (clickObserver_ != nullptr) clickObserver_();
        onClick.Invoke();
    }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    // Held down by at least one pointer.
    bool isPressed() const { return pressCount_ > 0; }

    void Fields(FieldVisitor& v) override;
    void OnDisable() override { pressCount_ = 0; }

  private:
    friend class UiEventSystem;
    void PointerPressed() { ++pressCount_; }
    void PointerReleased() {
        if (pressCount_ > 0) --pressCount_;
    }

    bool interactable_ = true;
    int pressCount_ = 0;
    static inline ClickObserver clickObserver_ = nullptr;
};

}  // namespace hex
