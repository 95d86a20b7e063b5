// The window framework on small fixture windows that record their hooks: loading, the hook
// order, groups, masks, the backdrop, animations on unscaled time and their interruption, and
// every failure message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/UI/BaseWindowWrapper.h"
#include "game/UI/MaskItemView.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowInfo.h"
#include "game/UI/WindowMgr.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

// Shared by every fixture window, so one list shows the order of hooks across windows as well as
// within one. Entries read "PlainWindow.OnOpen". SetUp empties it; without that, entries from an
// earlier test would break the exact list comparisons.
std::vector<std::string> hooks;

template <class T>
class RecordingWindow : public BaseWindowWrapper<T> {
  public:
    // Declaring the copy constructor below suppresses the implicit default constructor, so it has
    // to be requested by hand. The macro's classes do the same for the same reason.
    RecordingWindow() = default;
    RecordingWindow(const RecordingWindow& other) : BaseWindowWrapper<T>(other) {}

  protected:
    // The window's name comes from the derived class through T, so one template serves all fixture
    // windows. T::kWindowName is looked up when the member is instantiated, by which time T is
    // complete.
    void Record(std::string_view hook) {
        hooks.push_back(std::string(T::kWindowName) + "." + std::string(hook));
    }
    void InitCtrl() override { Record("InitCtrl"); }
    void OnPreOpen() override { Record("OnPreOpen"); }
    void OnOpen() override { Record("OnOpen"); }
    void OnPreClose() override { Record("OnPreClose"); }
    // Unlike the other overrides, this one runs the BaseWindow version too, and does so first.
    // Whatever the base does on closing has therefore happened by the time the entry is recorded.
    void OnClose() override {
        BaseWindow::OnClose();
        Record("OnClose");
    }
    void InitMsg() override { Record("InitMsg"); }
    void ClearMsg() override { Record("ClearMsg"); }
};

// One identifier supplies the class name and, through #Name, the text of kWindowName. The same
// spelling must be used for the prefab's file name and component type, so renaming a window here
// means renaming it in SetUp as well.
#define RECORDING_WINDOW(Name)                                    \
    class Name final : public RecordingWindow<Name> {             \
        HEX_COMPONENT(Name)                                       \
      public:                                                     \
        static constexpr std::string_view kWindowName = #Name;    \
        Name() = default;                                         \
        Name(const Name& other) : RecordingWindow<Name>(other) {} \
    };

// Each window type has its own Instance(), so a scenario that needs two or three windows at once
// needs as many types. A new one also needs a line in RegisterFixtureWindows and a prefab written
// in SetUp.
RECORDING_WINDOW(PlainWindow)
RECORDING_WINDOW(SlideWindow)
RECORDING_WINDOW(GroupAWindow)
RECORDING_WINDOW(GroupBWindow)
RECORDING_WINDOW(MaskAWindow)
RECORDING_WINDOW(MaskBWindow)
RECORDING_WINDOW(MaskCWindow)
RECORDING_WINDOW(BackdropWindow)
RECORDING_WINDOW(CustomWindow)
RECORDING_WINDOW(BareWindow)
RECORDING_WINDOW(FadeWindow)

class WindowMgrTest : public hextest::EngineFixture {
  protected:
    // The manager, the resource cache, the content root and the time scale outlive a single test,
    // so they are all reset here. The log is cleared last, so the tests that expect no error judge
    // only what they did themselves.
    void SetUp() override {
        hex::RegisterEngineComponents();
        RegisterFixtureWindows();
        hooks.clear();
        // Assigning a fresh manager over the singleton drops the open list and the masks of the
        // previous test, whose windows belonged to another scene.
        WindowMgr::Instance() = WindowMgr();
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(content.Path());
        // The mask and backdrop prefabs are the shipped ones, so these tests also exercise the
        // real content and not a simplified copy.
        CopyShipped("ui/Prefab/WindowMask.json");
        CopyShipped("ui/Prefab/WindowClose.json");
        WriteWindow("PlainWindow", R"("windowType": 1)");
        // The window rests at y -800 and opens at y 100, taking half a second. That is long enough
        // for the tests to stop it midway, and the two heights are far enough apart to tell which
        // animation won.
        WriteWindow("SlideWindow",
                    R"("openAnimType": 1, "closeAnimType": 1, "animTime": 0.5, "defaultPos": [0, -800, 0],
                        "openPos": [0, 100, 0])");
        // Only A has a closing animation, so when B displaces it the test can tell leaving the
        // open list apart from being hidden.
        WriteWindow("GroupAWindow", R"("group": 3, "closeAnimType": 2, "animTime": 0.2)");
        WriteWindow("GroupBWindow", R"("group": 3)");
        WriteWindow("MaskAWindow", R"("mask": true)");
        WriteWindow("MaskBWindow", R"("mask": true)");
        WriteWindow("MaskCWindow", R"("mask": true)");
        WriteWindow("BackdropWindow", R"("closeOnEmpty": true)");
        WriteWindow("CustomWindow", R"("openAnimType": 5, "closeAnimType": 5)");
        WriteWindow("FadeWindow", R"("openAnimType": 4, "closeAnimType": 4, "animTime": 0.4)");
        // Two deliberately incomplete prefabs: this one has its window component but no
        // WindowInfo, and the next has WindowInfo but no window component. They lead to different
        // messages and different results.
        WriteFile("ui/Win_BareWindow.json",
                  R"({"name": "BareWindow", "components": [{"type": "BareWindow"}]})");
        WriteFile("ui/Win_NoScript.json", R"({"name": "NoScript", "components": [{"type": "WindowInfo"}]})");
        loop.AddSystem(events);
        uiRoot = hex::UiRoot::Create();
        root = uiRoot->AddComponent<UIRootTwoD>();
        hex::Time::SetTimeScale(1.0f);
        log.Clear();
    }
    // Puts back the process-wide settings for suites that run later. The cache is emptied too, or
    // prefabs loaded from the temporary directory could still be served after the content root has
    // moved back.
    void TearDown() override {
        hex::Time::SetTimeScale(1.0f);
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot("content");
    }

    // Prefab JSON refers to components by type name, so these registrations have to be in place
    // before the first prefab is loaded.
    static void RegisterFixtureWindows() {
        hex::ComponentRegistry::Register<WindowInfo>();
        hex::ComponentRegistry::Register<PlainWindow>();
        hex::ComponentRegistry::Register<SlideWindow>();
        hex::ComponentRegistry::Register<GroupAWindow>();
        hex::ComponentRegistry::Register<GroupBWindow>();
        hex::ComponentRegistry::Register<MaskAWindow>();
        hex::ComponentRegistry::Register<MaskBWindow>();
        hex::ComponentRegistry::Register<MaskCWindow>();
        hex::ComponentRegistry::Register<BackdropWindow>();
        hex::ComponentRegistry::Register<CustomWindow>();
        hex::ComponentRegistry::Register<BareWindow>();
        hex::ComponentRegistry::Register<FadeWindow>();
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        const auto path = content.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test asks for the prefab.
        std::ofstream(path) << text;
    }
    void CopyShipped(const std::string& relative) {
        std::ifstream in(hextest::SourceDir() / "content" / relative);
        WriteFile(relative, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A stretched window root with a child "Root" that catches the pointer; info holds the
    // WindowInfo fields.
    void WriteWindow(const std::string& name, const std::string& info) {
        // The separating comma is added only when there are fields, which keeps the JSON valid
        // either way. "group": 3 gives {"type": "WindowInfo", "group": 3}, and an empty info gives
        // {"type": "WindowInfo"}.
        const std::string infoComponent =
            R"({"type": "WindowInfo")" + (info.empty() ? "" : ", " + info) + "}";
        WriteFile(
            "ui/Win_" + name + ".json",
            R"({"name": ")" + name + R"(", "components": [{"type": ")" + name + R"("}, )" + infoComponent +
                R"(, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                      "children": [{"name": "Root", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                      {"type": "Image"}]}]})");
    }

    // A null window counts as inactive, so a window that failed to load shows up as a failed
    // expectation and not as a crash.
    static bool Active(const BaseWindow* window) { return window && window->gameObject().activeSelf(); }

    hextest::TempDir content;
    // Drives the window animations from the inherited loop, so they advance only while a test runs
    // frames. Its count of active tweens also reveals animations left behind.
    hex::Tweener tweener{loop};
    hex::UiEventSystem events;
    hex::GameObject* uiRoot = nullptr;
    UIRootTwoD* root = nullptr;
};

// PlainWindow has no animation, so opening and closing finish inside the calls and no frame is
// run. The exact list also proves that the second OpenWindow added no hooks, that messages are
// connected before OnOpen, and that they are disconnected before OnPreClose.
TEST_F(WindowMgrTest, OpeningAndClosingRunTheHooksInOrderOnTheirLayer) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<PlainWindow>();
    windows.OpenWindow<PlainWindow>();  // already open: nothing
    EXPECT_EQ(windows.openList, std::vector<std::string>{"PlainWindow"});
    PlainWindow* window = PlainWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().name(), "Win_PlainWindow");
    EXPECT_EQ(window->transform().parent(), root->modalCanvas());
    EXPECT_TRUE(Active(window));
    EXPECT_TRUE(window->hasOpen);

    windows.CloseWindow<PlainWindow>();
    EXPECT_FALSE(Active(window));
    EXPECT_TRUE(windows.openList.empty());
    const std::vector<std::string> expected{
        "PlainWindow.InitCtrl", "PlainWindow.OnPreOpen",  "PlainWindow.InitMsg", "PlainWindow.OnOpen",
        "PlainWindow.ClearMsg", "PlainWindow.OnPreClose", "PlainWindow.OnClose"};
    EXPECT_EQ(hooks, expected);
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, ""));
}

// Both asking for the instance and closing an unopened window load the prefab. InitCtrl is the
// sole hook to run, because there is nothing open to close.
TEST_F(WindowMgrTest, InstanceAndClosingLoadAWindowHiddenWithoutOpeningIt) {
    ASSERT_NE(PlainWindow::Instance(), nullptr);
    EXPECT_FALSE(Active(PlainWindow::Instance()));
    WindowMgr::Instance().CloseWindow<SlideWindow>();
    ASSERT_NE(SlideWindow::Instance(), nullptr);
    EXPECT_FALSE(SlideWindow::Instance()->hasOpen);
    EXPECT_EQ(hooks, (std::vector<std::string>{"PlainWindow.InitCtrl", "SlideWindow.InitCtrl"}));
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, ""));
}

TEST_F(WindowMgrTest, LoadingFailuresAreLoggedOnceAndOpenNothing) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow("Nope");
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "无法获得窗口Nope资源！"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "open window fail window is null Nope"));
    log.Clear();
    // The failed load is remembered: closing reports the missing window but does not try the
    // resource again.
    windows.CloseWindow("Nope");
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "资源"));  // no second load
    // This text differs from the opening message in the character after "fail", so neither
    // expectation can stand in for the other.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "open window fail\xEF\xBC\x8C window is null Nope"));

    EXPECT_EQ(windows.GetWindow("NoScript"), nullptr);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "预制上没有挂对应的脚本:NoScript"));

    ASSERT_NE(BareWindow::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "BareWindow未添加WindowInfo组件"));
    windows.OpenWindow<BareWindow>();  // opens all the same, without animation
    EXPECT_TRUE(Active(BareWindow::Instance()));
    EXPECT_TRUE(windows.openList == std::vector<std::string>{"BareWindow"});
}

// A and B share group 3, so opening B closes A, while PlainWindow, which sets no group, stays. A
// leaves openList at once, although its object remains visible until the 0.2 second animation has
// ended.
TEST_F(WindowMgrTest, AWindowOfANonZeroGroupClosesTheOthersOfItsGroup) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<PlainWindow>();
    windows.OpenWindow<GroupAWindow>();
    windows.OpenWindow<GroupBWindow>();
    EXPECT_EQ(windows.openList, (std::vector<std::string>{"PlainWindow", "GroupBWindow"}));
    // A closes with its scale animation: still shown until it ends.
    EXPECT_FALSE(GroupAWindow::Instance()->hasOpen);
    EXPECT_TRUE(Active(GroupAWindow::Instance()));
    RunFrames(15);
    EXPECT_FALSE(Active(GroupAWindow::Instance()));

    // Group 0 means ungrouped when a window opens, but an explicit request to close group 0 still
    // closes the ungrouped windows.
    windows.CloseGroupWindow(0);
    EXPECT_EQ(windows.openList, std::vector<std::string>{"GroupBWindow"});
    windows.CloseGroupWindow(3);
    EXPECT_TRUE(windows.openList.empty());
}

TEST_F(WindowMgrTest, MasksLieDirectlyBehindTheirWindowsAndAreReused) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<MaskAWindow>();
    windows.OpenWindow<MaskBWindow>();
    ASSERT_EQ(windows.maskItemViewList().size(), 2u);
    // The casts give both list elements the same type; without them the loop's initializer list
    // could not be deduced from two unrelated pointer types.
    for (BaseWindow* window : {static_cast<BaseWindow*>(MaskAWindow::Instance()),
                               static_cast<BaseWindow*>(MaskBWindow::Instance())}) {
        ASSERT_NE(window->mask(), nullptr);
        hex::Transform& mask = window->mask()->ItemGO()->transform();
        EXPECT_EQ(mask.gameObject().name(), "Mask");
        EXPECT_EQ(mask.parent(), window->transform().parent());
        // One sibling index below the window means the mask is drawn just before it, covering
        // whatever lies further back but not the window itself.
        EXPECT_EQ(mask.GetSiblingIndex() + 1, window->transform().GetSiblingIndex());
    }
    // Kept before closing, to show that the view is hidden and marked free but stays in the list.
    // MaskA still holds its own mask, so MaskC can only get this one, and the count stays at 2.
    MaskItemView* freed = MaskBWindow::Instance()->mask();
    windows.CloseWindow<MaskBWindow>();
    EXPECT_EQ(freed->State(), UIMaskState::None);
    EXPECT_FALSE(freed->ItemGO()->activeSelf());

    windows.OpenWindow<MaskCWindow>();
    EXPECT_EQ(MaskCWindow::Instance()->mask(), freed);
    EXPECT_EQ(windows.maskItemViewList().size(), 2u);
}

// The backdrop is child 0, behind "Root", so a tap on the window's content is caught by "Root" and
// only a tap beside it reaches the backdrop.
TEST_F(WindowMgrTest, ATapOnTheBackdropClosesTheWindow) {
    WindowMgr::Instance().OpenWindow<BackdropWindow>();
    BackdropWindow* window = BackdropWindow::Instance();
    ASSERT_NE(window->emptyClose(), nullptr);
    EXPECT_EQ(window->emptyClose()->name(), "EmptyClose");
    EXPECT_EQ(window->emptyClose()->transform().GetSiblingIndex(), 0);

    RunFrames(1);
    const glm::vec2 corner{20.0f, 20.0f};  // outside "Root", on the backdrop
    events.PointerDown(1, corner);
    events.PointerUp(1, corner);
    RunFrames(1);
    EXPECT_FALSE(window->hasOpen);
    EXPECT_FALSE(Active(window));
}

// With the time scale at 0, an animation on scaled time would stay at -800 forever. After 0.25 of
// 0.5 seconds the test asks only for a height strictly between the ends, which leaves the easing
// curve free. Two more frames bring the total to 0.75 seconds, past the end.
TEST_F(WindowMgrTest, APositionAnimationSlidesOnUnscaledTimeAndOpensOnArrival) {
    hex::Time::SetTimeScale(0.0f);
    WindowMgr::Instance().OpenWindow<SlideWindow>();
    SlideWindow* window = SlideWindow::Instance();
    RunFrames(1, 0.25f);
    const float halfway = window->transform().localPosition().y;
    EXPECT_GT(halfway, -800.0f);
    EXPECT_LT(halfway, 100.0f);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "SlideWindow.OnOpen"), 0);
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(window->transform().localPosition().y, 100.0f);
    EXPECT_EQ(hooks.back(), "SlideWindow.OnOpen");
}

// Three frames are too few for the half-second slide, so each call interrupts the one before. The
// list holds a single OnOpen, from the last opening, and no OnClose. Sixty further frames give a
// surviving closing animation time to hide or move the window, which the final checks would catch.
TEST_F(WindowMgrTest, InterruptedAnimationsNeverRunTheirEndHook) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<SlideWindow>();
    RunFrames(3);
    windows.CloseWindow<SlideWindow>();  // the opening never calls OnOpen
    RunFrames(3);
    windows.OpenWindow<SlideWindow>();  // the closing never calls OnClose
    RunFrames(60);
    const std::vector<std::string> expected{
        "SlideWindow.InitCtrl",   "SlideWindow.OnPreOpen", "SlideWindow.InitMsg", "SlideWindow.ClearMsg",
        "SlideWindow.OnPreClose", "SlideWindow.OnPreOpen", "SlideWindow.InitMsg", "SlideWindow.OnOpen"};
    EXPECT_EQ(hooks, expected);
    EXPECT_TRUE(Active(SlideWindow::Instance()));
    EXPECT_FLOAT_EQ(SlideWindow::Instance()->transform().localPosition().y, 100.0f);
}

TEST_F(WindowMgrTest, ScaleAndAlphaFadesBesideTheScaleAndStopsWithIt) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<FadeWindow>();
    FadeWindow* window = FadeWindow::Instance();
    RunFrames(30);
    EXPECT_FLOAT_EQ(window->canvasGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f);
    windows.CloseWindow<FadeWindow>();
    RunFrames(6);
    windows.OpenWindow<FadeWindow>();  // animated in again: the closing scale and fade are both gone
    // One tween for the scale and one for the fade. If the interrupted closing pair were still
    // running there would be up to 4, and its fade would fight the new one over the alpha.
    EXPECT_EQ(tweener.ActiveCount(), 2);
    RunFrames(30);
    EXPECT_FLOAT_EQ(window->canvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(Active(window));
}

// No frames are run here: a custom type has no built-in animation to wait for, so the end hook
// follows immediately and the window still opens and closes.
TEST_F(WindowMgrTest, CustomAnimationsRunTheHookAtOnceAndReportTheGap) {
    WindowMgr::Instance().OpenWindow<CustomWindow>();
    EXPECT_EQ(hooks.back(), "CustomWindow.OnOpen");
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "未实现"));
    WindowMgr::Instance().CloseWindow<CustomWindow>();
    EXPECT_EQ(hooks.back(), "CustomWindow.OnClose");
}

TEST_F(WindowMgrTest, ASecondUiRootDestroysItselfAndTheFirstStays) {
    hex::GameObject* second = hex::UiRoot::Create("UIRoot2");
    second->AddComponent<UIRootTwoD>();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, " UIRoot2D Already Awaked !!! "));
    EXPECT_EQ(UIRootTwoD::Instance(), root);
    // The second root is removed when a frame runs, after which the raw pointer must not be used.
    // The Ref turns false once its object is gone, so it can be tested.
    hex::Ref<hex::GameObject> secondRef(second);
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UIRootTwoD::Instance(), root);
}

// Needs no engine fixture, because OnFieldsRead is called directly on a hand-filled object. Values
// outside the enums fall back to Normal and None, a negative duration becomes 0.3, and the message
// carries the path so that the faulty prefab can be found.
TEST(WindowInfoTest, BadTemplateValuesAreRepairedAndLogged) {
    hex::LogCapture log;
    WindowInfo info;
    info.windowType = static_cast<WindowType>(9);
    info.openAnimType = static_cast<OpenAnimType>(-1);
    info.animTime = -2.0f;
    info.OnFieldsRead("ui/Win_X");
    EXPECT_EQ(info.windowType, WindowType::Normal);
    EXPECT_EQ(info.openAnimType, OpenAnimType::None);
    EXPECT_FLOAT_EQ(info.animTime, 0.3f);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "ui/Win_X"));
}

}  // namespace
}  // namespace hexgame
