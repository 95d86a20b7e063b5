/*
 * Checks the listener lists behind EventTrigger and Button by calling Invoke directly, with no
 * pointer input or frames. Listeners append letters to a string or raise a counter, so the result
 * shows which ran and in what order. The ids returned by AddListener are the handles for removal.
 * The tests cover grouping by event type, changes made while a list is running, and what a copied
 * object keeps.
 */
#include "engine/ui/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

using EventTriggerTest = hextest::EngineFixture;

TEST_F(EventTriggerTest, AddListenerReusesTheFirstEntryOfItsTypeAndRemoveTakesOnlyThatListener) {
    EventTrigger& trigger = *GameObject::Create("Pad")->AddComponent<EventTrigger>();
    std::string calls;
    const ListenerId a =
        trigger.AddListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { calls += "a"; });
    const ListenerId b =
        trigger.AddListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { calls += "b"; });
    trigger.AddListener(EventTriggerType::Drag, [&](const PointerEventData&) { calls += "d"; });
    ASSERT_EQ(trigger.triggers().size(), 2u) << "one entry per type";
    EXPECT_NE(a, b);

    trigger.Invoke(EventTriggerType::PointerDown, {});
    EXPECT_EQ(calls, "ab");
    // Removal needs both type and id to match, so a failed call here must leave a in place for the
    // next one.
    EXPECT_FALSE(trigger.RemoveListener(EventTriggerType::Drag, a)) << "a is no drag listener";
    EXPECT_TRUE(trigger.RemoveListener(EventTriggerType::PointerDown, a));
    EXPECT_FALSE(trigger.RemoveListener(EventTriggerType::PointerDown, a)) << "already gone";
    calls.clear();
    trigger.Invoke(EventTriggerType::PointerDown, {});
    trigger.Invoke(EventTriggerType::Drag, {});
    EXPECT_EQ(calls, "bd");

    // A second entry of a type added by hand also runs; RemoveListener looks in every one.
    const ListenerId c =
        trigger.AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](const PointerEventData&) {
            calls += "c";
        });
    // a is gone, so the reused entry contributes b and the second entry then adds c.
    calls.clear();
    trigger.Invoke(EventTriggerType::PointerDown, {});
    EXPECT_EQ(calls, "bc");
    EXPECT_TRUE(trigger.RemoveListener(EventTriggerType::PointerDown, c));

    trigger.RemoveAllListeners();
    calls.clear();
    trigger.Invoke(EventTriggerType::PointerDown, {});
    EXPECT_EQ(calls, "");
    // Handles looks at entries rather than listeners, so an emptied trigger still counts as
    // handling the type.
    EXPECT_TRUE(trigger.Handles(EventTriggerType::PointerDown)) << "entries outlive their listeners";
    EXPECT_FALSE(trigger.Handles(EventTriggerType::PointerUp));
}

TEST_F(EventTriggerTest, ListenersMayChangeTheListWhileItRuns) {
    Button& button = *GameObject::Create("Ok")->AddComponent<Button>();
    std::string calls;
    // Both ids are captured by reference because the first listener runs after they are assigned.
    // It is created before second has its value.
    ListenerId second = 0;
    ListenerId self = 0;
    self = button.onClick.AddListener([&] {
        calls += "1";
        button.onClick.RemoveListener(self);    // itself
        button.onClick.RemoveListener(second);  // one not yet called
        button.onClick.AddListener([&] { calls += "new"; });
    });
    second = button.onClick.AddListener([&] { calls += "2"; });
    button.onClick.AddListener([&] { calls += "3"; });

    // The first listener removes itself and the second, then adds one. The running pass goes on to
    // the third but does not reach the addition.
    button.onClick.Invoke();
    EXPECT_EQ(calls, "13") << "the removed one is skipped, the added one waits";
    calls.clear();
    button.onClick.Invoke();
    EXPECT_EQ(calls, "3new");
    // The third listener and the single added one remain; the adder removed itself, so later calls
    // add no more.
    EXPECT_EQ(button.onClick.ListenerCount(), 2u);
}

TEST_F(EventTriggerTest, ACopyKeepsTheEntriesButNotTheListeners) {
    GameObject* original = GameObject::Create("Pad");
    EventTrigger& trigger = *original->AddComponent<EventTrigger>();
    Button& button = *original->AddComponent<Button>();
    int calls = 0;
    trigger.AddListener(EventTriggerType::PointerUp, [&](const PointerEventData&) { ++calls; });
    button.onClick.AddListener([&] { ++calls; });
    // Gives the copy a changed setting to carry over, in contrast to the listeners, which stay
    // behind.
    button.SetInteractable(false);

    GameObject* copy = Instantiate(*original);
    EventTrigger& copiedTrigger = *copy->GetComponent<EventTrigger>();
    Button& copiedButton = *copy->GetComponent<Button>();
    // Both original listeners raise the same counter, so zero shows that neither came along with
    // the copy.
    copiedTrigger.Invoke(EventTriggerType::PointerUp, {});
    copiedButton.onClick.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copiedTrigger.Handles(EventTriggerType::PointerUp));
    EXPECT_FALSE(copiedButton.interactable());
    EXPECT_EQ(copiedButton.onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace hex
