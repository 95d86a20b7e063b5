/*
 * Turns a window name into a loaded, hidden instance and opens or closes it. Opening and closing
 * both go through GetWindow, which remembers each name's window or its failure. openList is edited
 * before the window itself is told to open or close, so IsOpen already gives the new answer while
 * DoOpen or DoClose runs.
 */
#include "game/UI/WindowMgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/UI/BaseWindow.h"
#include "game/UI/MaskItemView.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowInfo.h"

namespace hexgame {
namespace {

constexpr std::string_view kMaskTemplate = "WindowMask";

}  // namespace

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    // The transparent comparator takes the view as it is; a string is built only for a new name.
    // Map nodes stay put, so the entry reference survives other names being added during the load.
    auto found = allList_.find(name);
    if (found == allList_.end()) found = allList_.emplace(std::string(name), Entry{}).first;
    Entry& entry = found->second;
    if (entry.failed) return nullptr;
    if (BaseWindow* window = entry.window.Get()) return window;
    // The first request, or the window of an earlier load went with its scene: load it (again).
    entry.window = LoadWindow(name);
    // A failed name returns null from now on without another load attempt. A window that loaded
    // once and was lost later is not marked, so it can be loaded again.
    entry.failed = !entry.window;
    return entry.window.Get();
}

BaseWindow* WindowMgr::LoadWindow(std::string_view name) {
    const hex::GameObject* prototype = LocalAssetMgr::Instance().Load_UI(name);
    if (!prototype) {
        hex::Log::Error("无法获得窗口{0}资源！", name);
        return nullptr;
    }
    hex::GameObject* clone = hex::Scene::Current().Instantiate(*prototype);
    clone->SetName("Win_" + std::string(name));
    clone->SetActive(false);
    auto* window = clone->GetComponent<BaseWindow>();
    if (!window) {
        hex::Log::Error("预制上没有挂对应的脚本:{}", name);
        // Without a BaseWindow there is nothing to return or track, so the clone must not stay
        // behind in the scene.
        hex::Destroy(clone);
        return nullptr;
    }
    WinSetParent(*window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root) {
        hex::Log::Error("WindowMgr: no UI root; {} is left where it was loaded", window.WindowName());
        return;
    }
    const WindowInfo* info = window.windowInfo();
    root->SortWindow(window.transform(), info ? info->windowType : WindowType::Normal);
}

void WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        hex::Log::Error("open window fail window is null {}", name);
        return;
    }
    // Leaving before the group is closed matters: an open window is in openList itself and would
    // be closed along with its group.
    if (window->hasOpen) return;
    const WindowInfo* info = window->windowInfo();
    // Runs before the name joins openList, so the window cannot close itself. Group 0 means no
    // group.
    if (info && info->group != 0) CloseGroupWindow(info->group);
    openList.emplace_back(name);
    window->transform().SetAsLastSibling();
    window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        hex::Log::Error("open window fail\xEF\xBC\x8C window is null {}", name);
        return;
    }
    if (!window->hasOpen) return;
    auto open = std::find(openList.begin(), openList.end(), name);
    if (open != openList.end()) openList.erase(open);
    window->DoClose(true);
}

// A copy of the list: closing edits it.
void WindowMgr::CloseGroupWindow(int group) {
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        BaseWindow* window = GetWindow(name);
        if (!window) continue;
        const WindowInfo* info = window->windowInfo();
        if (info && info->group == group) window->CloseWindow();
    }
}

MaskItemView* WindowMgr::GetMaskView(hex::Transform& winTR) {
    MaskItemView* view = nullptr;
    for (const auto& mask : masks_) {
        // A mask in state None whose object is gone is passed over, since it has nothing left to
        // show.
        if (mask->State() == UIMaskState::None && mask->ItemGO()) {
            view = mask.get();
            break;
        }
    }
    if (!view) {
        const hex::GameObject* prototype = LocalAssetMgr::Instance().Load_UIPrefab(kMaskTemplate);
        if (!prototype) return nullptr;  // the loader has logged it
        hex::GameObject* clone = hex::Scene::Current().Instantiate(*prototype);
        masks_.push_back(std::make_unique<MaskItemView>(*clone));
        view = masks_.back().get();
    }
    view->SetData(winTR);
    return view;
}

// Answers from openList alone, so asking about a window never loads it.
bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

}  // namespace hexgame
