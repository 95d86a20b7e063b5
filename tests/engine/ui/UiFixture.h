#pragma once
// A live world with a UI root (four layer canvases), the pointer event system in the frame loop,
// and the reference screen (1080 x 1920 pixels, one pixel per unit).
#include <glm/vec2.hpp>

#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScreen.h"
#include "support/EngineFixture.h"

namespace hex::uitest {

class UiFixture : public hextest::EngineFixture {
  protected:
    // The canvas centre in screen pixels at the reference size.
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};

    void SetUp() override {
        UiScreen::Reset();
        loop.AddSystem(events);
        root = UiRoot::Create();
    }
    void TearDown() override { UiScreen::Reset(); }

    Transform& Layer(UiLayer layer) { return *UiRoot::LayerCanvas(root->transform(), layer); }

    // A centre-anchored node with a rect transform of the given size at an offset from the
    // parent's centre, and an image unless asked otherwise.
    static GameObject* Box(Transform& parent, std::string_view name, glm::vec2 offset, glm::vec2 size,
                           bool withImage = true) {
        GameObject* box = GameObject::Create(name, &parent);
        RectTransform* rt = box->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        if (withImage) box->AddComponent<Image>();
        return box;
    }

    // One pointer gesture, delivered in the next frame.
    void Tap(glm::vec2 at, int pointerId = 0) {
        events.PointerDown(pointerId, at);
        events.PointerUp(pointerId, at);
        RunFrames(1);
    }

    UiEventSystem events;
    GameObject* root = nullptr;
};

}  // namespace hex::uitest
