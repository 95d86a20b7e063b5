#include "game/Snake/PlayerViewMgr.h"

namespace hexgame {

void PlayerViewMgr::ChangeHat(std::int32_t _hatIndex) {
    hatIndex = _hatIndex;
    for (const hex::Ref<hex::GameObject>& hat : hats) {
        if (hex::GameObject* object = hat.Get()) object->SetActive(false);
    }
    const std::int64_t shown = static_cast<std::int64_t>(hatIndex) - 1;
    if (shown < 0 || shown >= static_cast<std::int64_t>(hats.size())) return;
    if (hex::GameObject* object = hats[static_cast<std::size_t>(shown)].Get()) object->SetActive(true);
}

}  // namespace hexgame
