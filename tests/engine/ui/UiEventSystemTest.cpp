/*
 * Feeds pointer presses, moves and releases to the UI event system and checks which objects
 * receive them. Raycast answers at once, while pointer calls are queued and reach listeners when
 * RunFrames reaches the input phase, so expectations on events come after a frame. Tests build
 * boxes on the normal and modal layers, with offsets measured from the screen centre. A press is
 * tracked by pointer id and decides where its later drags and release go. Recorder collects what
 * triggers deliver, and buttons are checked through a click counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

namespace hex::uitest {
namespace {

// Records what an event trigger receives.
struct Recorder {
    std::vector<PointerEventData> downs, drags, ups;

    // The listeners keep references to this object's vectors, so a Recorder must stay in place and
    // outlive any event its trigger may still deliver.
    void Listen(EventTrigger& trigger, std::initializer_list<EventTriggerType> types) {
        for (EventTriggerType type : types) {
            // A type other than PointerDown or Drag lands in ups, so callers should pass PointerUp
            // as the only other one.
            std::vector<PointerEventData>& into = type == EventTriggerType::PointerDown ? downs
                                                  : type == EventTriggerType::Drag      ? drags
                                                                                        : ups;
            trigger.AddListener(type, [&into](const PointerEventData& data) { into.push_back(data); });
        }
    }
    std::size_t Total() const { return downs.size() + drags.size() + ups.size(); }
};

class UiEventSystemTest : public UiFixture {
  protected:
    // Asks for the hit directly, without queueing an event or running a frame. A miss gives a name
    // that no box uses.
    std::string HitName(glm::vec2 offset) {
        GameObject* hit = events.Raycast(kCentre + offset);
        return hit ? hit->name() : "(none)";
    }
    // Adds a new component on each call, so it is called once per object; later access goes
    // through the reference or GetComponent.
    static EventTrigger& Trigger(GameObject* object) { return *object->AddComponent<EventTrigger>(); }
};

TEST_F(UiEventSystemTest, APressHitsTheTopMostTargetInDrawOrder) {
    // The modal layer is built first: canvas order, not creation order, decides.
    Box(Layer(UiLayer::Modal), "Popup", {0, 250}, {100, 100});
    Transform& normal = Layer(UiLayer::Normal);
    Box(normal, "Back", {0, 0}, {600, 600});
    GameObject* a = Box(normal, "A", {-50, 0}, {200, 200});  // x -150..50
    Box(a->transform(), "AChild", {-60, 0}, {40, 40});       // x -130..-90, inside A only
    Box(a->transform(), "AChildUnderB", {90, 0}, {40, 40});  // x 20..60, under B
    Box(normal, "B", {50, 0}, {200, 200});                   // x -50..150

    struct Case {
        glm::vec2 offset;
        const char* expected;
    };
    // The offsets are chosen so that boxes overlap. At (0, 0) Back, A and B all lie under the
    // pointer; at (40, 0) so do B and the child spanning x 20..60. (0, 250) is inside both Popup
    // and Back, and (400, 0) is past Back's edge at 300.
    const Case cases[] = {
        {{0, 0}, "B"},                               // later sibling over earlier one
        {{-120, 50}, "A"},   {{-110, 0}, "AChild"},  // child over its parent
        {{40, 0}, "B"},                              // a later sibling covers the earlier sibling's children
        {{0, 250}, "Popup"},                         // modal canvas over the normal one
        {{0, -250}, "Back"}, {{400, 0}, "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(c.offset), c.expected) << "at " << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(UiEventSystemTest, ThePressOwnsItsDragsAndReleaseWhereverThePointerGoes) {
    Recorder pad, other;
    // Pad spans x -100..100 and Other 260..460 about the centre, so a move to +360 leaves the
    // first and enters the second.
    pad.Listen(Trigger(Box(Layer(UiLayer::Normal), "Pad", {0, 0}, {200, 200})),
               {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp});
    other.Listen(Trigger(Box(Layer(UiLayer::Normal), "Other", {360, 0}, {200, 200})),
                 {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp});

    events.PointerDown(3, kCentre);
    events.PointerMove(3, kCentre + glm::vec2(60, 0));
    events.PointerMove(3, kCentre + glm::vec2(60, 0));   // no movement: no drag
    events.PointerMove(3, kCentre + glm::vec2(360, 0));  // over Other now
    events.PointerUp(3, kCentre + glm::vec2(360, 0));
    EXPECT_EQ(pad.Total(), 0u) << "events wait for the frame's input phase";
    RunFrames(1);

    ASSERT_EQ(pad.downs.size(), 1u);
    EXPECT_EQ(pad.downs[0].pointerId, 3);
    EXPECT_EQ(pad.downs[0].position, kCentre);
    EXPECT_EQ(pad.downs[0].pressTarget->name(), "Pad");
    // Three moves give two drags, because the repeated position has no movement to report.
    ASSERT_EQ(pad.drags.size(), 2u);
    EXPECT_EQ(pad.drags[0].delta, glm::vec2(60, 0));
    // delta is measured from the previous position: 360 - 60 = 300. The distance from the press
    // would have been 360.
    EXPECT_EQ(pad.drags[1].delta, glm::vec2(300, 0));
    EXPECT_EQ(pad.drags[1].position, kCentre + glm::vec2(360, 0));
    EXPECT_EQ(pad.drags[1].pressPosition, kCentre);
    ASSERT_EQ(pad.ups.size(), 1u);
    EXPECT_EQ(pad.ups[0].position, kCentre + glm::vec2(360, 0));
    // Other saw nothing although the pointer ended over it, since it was not pressed.
    EXPECT_EQ(other.Total(), 0u);
    EXPECT_EQ(events.PressCount(), 0u);
}

TEST_F(UiEventSystemTest, AButtonClicksOnlyWhenReleasedOverTheButtonThatWasPressed) {
    GameObject* group = Box(Layer(UiLayer::Normal), "Group", {0, 0}, {600, 600}, false);
    Button* button = Box(group->transform(), "Ok", {0, 0}, {200, 100})->AddComponent<Button>();
    Box(Layer(UiLayer::Normal), "Elsewhere", {0, 400}, {200, 100});
    CanvasGroup* canvasGroup = group->AddComponent<CanvasGroup>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // on is the centre of the button and off the centre of Elsewhere, so a release there hits
    // another box and not empty space.
    const glm::vec2 on = kCentre, off = kCentre + glm::vec2(0, 400);
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;  // press at the first point, move through, release at the last
        bool interactable = true;
        bool groupInteractable = true;
        int clicks;
    };
    // Dragging out and back still clicks: what counts is the target of the press and the place of
    // the release, not the path between them.
    const Case cases[] = {
        {"pressed and released on it", {on, on}, true, true, 1},
        {"released elsewhere", {on, off}, true, true, 0},
        {"pressed elsewhere, released on it", {off, on}, true, true, 0},
        {"dragged out and back", {on, off, on}, true, true, 1},
        {"not interactable", {on, on}, false, true, 0},
        {"its canvas group not interactable", {on, on}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        // The button and group are shared by the cases, so both flags are set again for each one.
        button->SetInteractable(c.interactable);
        canvasGroup->SetInteractable(c.groupInteractable);
        events.PointerDown(0, c.path.front());
        // Covers the points between press and release. A path of two points has none: with i = 1,
        // i + 1 < 2 is false at once.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            events.PointerMove(0, c.path[i]);
        events.PointerUp(0, c.path.back());
        RunFrames(1);
        EXPECT_EQ(clicks, c.clicks);
        // Checked in every case, so a release elsewhere or a refused press must not leave the
        // button looking held down.
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(UiEventSystemTest, HiddenSwitchedOffAndFadedOutNodesAreNotHit) {
    Box(Layer(UiLayer::Normal), "Back", {0, 0}, {600, 600});
    // change alters a freshly built holder and its child front; expected is the name then hit.
    // "Back" means that the ray passed through to the box behind.
    struct Case {
        const char* what;
        std::function<void(GameObject& holder, GameObject& front)> change;
        const char* expected;
    };
    // A CanvasGroup at alpha 0 takes its nodes out of hit testing, but an image whose own colour
    // is transparent stays a target.
    const Case cases[] = {
        {"nothing changed", [](GameObject&, GameObject&) {}, "Front"},
        {"inactive", [](GameObject&, GameObject& f) { f.SetActive(false); }, "Back"},
        {"parent inactive", [](GameObject& h, GameObject&) { h.SetActive(false); }, "Back"},
        {"image disabled", [](GameObject&, GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); },
         "Back"},
        {"not a raycast target",
         [](GameObject&, GameObject& f) { f.GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        {"group alpha 0", [](GameObject& h, GameObject&) { h.AddComponent<CanvasGroup>()->SetAlpha(0); },
         "Back"},
        {"alphas multiply to 0",
         [](GameObject& h, GameObject& f) {
             // The product 0.5 * 0 is 0. The holder alone would still leave the child visible at
             // half strength.
             h.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
             f.AddComponent<CanvasGroup>()->SetAlpha(0);
         },
         "Back"},
        {"group does not block",
         [](GameObject& h, GameObject&) { h.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "Back"},
        {"disabled group does not count",
         [](GameObject& h, GameObject&) {
             // The alpha of 0 would hide the child, but disabling the group takes that effect
             // away, so Front is hit.
             CanvasGroup* g = h.AddComponent<CanvasGroup>();
             g->SetAlpha(0);
             g->SetEnabled(false);
         },
         "Front"},
        {"colour alpha 0 is still a target",
         [](GameObject&, GameObject& f) { f.GetComponent<Image>()->SetAlpha(0); }, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built after Back on the same layer, so it is drawn over it and is hit unless the change
        // prevents that.
        GameObject* holder = Box(Layer(UiLayer::Normal), "Holder", {0, 0}, {200, 200}, false);
        GameObject* front = Box(holder->transform(), "Front", {0, 0}, {200, 200});
        c.change(*holder, *front);
        EXPECT_EQ(HitName({0, 0}), c.expected);
        // No frame runs inside this loop, so a deferred Destroy would leave the old holder in
        // place to be hit in the next case.
        scene.DestroyImmediate(holder);
    }
}

TEST_F(UiEventSystemTest, ATransparentFullScreenImageBlocksWhatLiesUnderIt) {
    int clicks = 0;
    Box(Layer(UiLayer::Normal), "Ok", {0, 0}, {200, 100})->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    GameObject* blocker = GameObject::Create("Blocker", &Layer(UiLayer::Modal));
    // Stretch makes it fill its parent, which is why a point far from the button still hits it
    // below.
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->SetColor(Color::clear);

    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(HitName({-500, 900}), "Blocker") << "it covers the whole screen";

    // Switching off the raycast target lets the press through while the image itself stays where
    // it was.
    blocker->GetComponent<Image>()->SetRaycastTarget(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, EachEventBubblesToTheNearestNodeThatHandlesIt) {
    GameObject* pad = Box(Layer(UiLayer::Normal), "Pad", {0, 0}, {600, 600});
    Recorder padEvents, knobEvents;
    padEvents.Listen(Trigger(pad), {EventTriggerType::PointerDown, EventTriggerType::PointerUp});
    // A label with no handler of its own, and a knob that only handles drags.
    Box(pad->transform(), "Label", {-200, 0}, {100, 100});
    // A press on the knob therefore goes up to the pad, while a drag stays with the knob: the
    // handler is looked up by event type.
    knobEvents.Listen(Trigger(Box(pad->transform(), "Knob", {0, 0}, {100, 100})), {EventTriggerType::Drag});

    Tap(kCentre + glm::vec2(-200, 0));
    EXPECT_EQ(padEvents.downs.size(), 1u);
    EXPECT_EQ(padEvents.ups.size(), 1u);
    // pressTarget is the node that was hit, not the ancestor whose trigger handled the event.
    EXPECT_EQ(padEvents.downs[0].pressTarget->name(), "Label");

    events.PointerDown(0, kCentre);
    events.PointerMove(0, kCentre + glm::vec2(10, 0));
    events.PointerUp(0, kCentre + glm::vec2(10, 0));
    RunFrames(1);
    EXPECT_EQ(padEvents.downs.size(), 2u) << "the knob lets presses through";
    EXPECT_EQ(knobEvents.drags.size(), 1u);
    // The pad has no Drag entry, and the nearer knob took the drag anyway.
    EXPECT_EQ(padEvents.drags.size(), 0u);

    // A button takes the press and the release itself.
    Button* button = Box(pad->transform(), "Btn", {200, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Press and release are put in separate frames so that the held state can be seen in between.
    events.PointerDown(0, kCentre + glm::vec2(200, 0));
    RunFrames(1);
    EXPECT_TRUE(button->isPressed());
    events.PointerUp(0, kCentre + glm::vec2(200, 0));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // Both counts are unchanged from before the button was used, so neither of its events went up
    // to the pad.
    EXPECT_EQ(padEvents.downs.size(), 2u);
    EXPECT_EQ(padEvents.ups.size(), 2u);
}

TEST_F(UiEventSystemTest, AHandlerDestroyedOrSwitchedOffDuringThePressGetsNothingMore) {
    GameObject* pad = Box(Layer(UiLayer::Normal), "Pad", {0, 0}, {400, 400});
    Recorder recorder;
    EventTrigger& trigger = Trigger(pad);
    recorder.Listen(trigger,
                    {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp});
    // The first drag closes the window the pad is on.
    trigger.AddListener(EventTriggerType::Drag, [pad](const PointerEventData&) { Destroy(pad); });

    // The recorder was added before the destroying listener, so the first drag is still recorded.
    // Destruction is deferred, and the pad is gone by the next frame.
    events.PointerDown(0, kCentre);
    events.PointerMove(0, kCentre + glm::vec2(5, 0));
    RunFrames(1);
    // These events belong to a press whose handler no longer exists. They reach nobody, but the
    // release must still clear the press, as PressCount shows.
    events.PointerMove(0, kCentre + glm::vec2(9, 0));
    events.PointerUp(0, kCentre + glm::vec2(9, 0));
    RunFrames(1);
    EXPECT_EQ(recorder.downs.size(), 1u);
    EXPECT_EQ(recorder.drags.size(), 1u);
    EXPECT_EQ(recorder.ups.size(), 0u);
    EXPECT_EQ(events.PressCount(), 0u);

    GameObject* second = Box(Layer(UiLayer::Normal), "Second", {0, 0}, {400, 400});
    Recorder late;
    late.Listen(Trigger(second), {EventTriggerType::PointerUp});
    events.PointerDown(1, kCentre);
    RunFrames(1);
    // Switched off between press and release: whether a handler is enabled matters at delivery,
    // not just when the press began.
    second->GetComponent<EventTrigger>()->SetEnabled(false);
    events.PointerUp(1, kCentre);
    RunFrames(1);
    EXPECT_EQ(late.ups.size(), 0u);
}

TEST_F(UiEventSystemTest, TwoPointersKeepTheirOwnPresses) {
    Recorder left, right;
    left.Listen(Trigger(Box(Layer(UiLayer::Normal), "Left", {-300, 0}, {200, 200})),
                {EventTriggerType::Drag});
    right.Listen(Trigger(Box(Layer(UiLayer::Normal), "Right", {300, 0}, {200, 200})),
                 {EventTriggerType::Drag});
    // The pointers swap sides, so events routed by position instead of by pointer id would reach
    // the wrong recorder.
    events.PointerDown(1, kCentre + glm::vec2(-300, 0));
    events.PointerDown(2, kCentre + glm::vec2(300, 0));
    // Moves are sent in the reverse order of the presses, so matching by order of arrival would
    // fail as well.
    events.PointerMove(2, kCentre + glm::vec2(-300, 0));
    events.PointerMove(1, kCentre + glm::vec2(300, 0));
    RunFrames(1);
    ASSERT_EQ(left.drags.size(), 1u);
    ASSERT_EQ(right.drags.size(), 1u);
    EXPECT_EQ(left.drags[0].pointerId, 1);
    EXPECT_EQ(right.drags[0].pointerId, 2);
    // Neither pointer was released, so the press is still held after the frame until CancelAll
    // drops it.
    EXPECT_TRUE(events.IsPressed(1));
    events.CancelAll();
    EXPECT_FALSE(events.IsPressed(1));
}

}  // namespace
}  // namespace hex::uitest
