#pragma once
// The black curtain over a level change or a restart. OpenBlack runs its action once the screen
// is covered, CloseBlack once it is clear again. The curtain's slide and fade join with the
// result windows; until then the screen counts as covered, and as clear, at once.
#include <functional>
#include <string_view>

#include "game/Framework/Singleton.h"

namespace hexgame {

class BlackWindow : public Singleton<BlackWindow> {
  public:
    static constexpr std::string_view kWindowName = "BlackWindow";

    BlackWindow() = default;

    bool IsOpen = false;

    void OpenBlack(std::function<void()> _action);
    void CloseBlack(std::function<void()> _action);
};

}  // namespace hexgame
