#pragma once
// The snake's presentation manager. This is its first part: the hat the snake wears, which the
// snake's restart resets (ChangeHat(0)). Finding the hats under the head, the message handlers
// (heal sparkle, shatter, swell, eating, red flash), the explosion and the hat's save key join
// this class with the rest of the snake's presentation; until then `hats` stays empty and a hat
// change only records the index.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class PlayerMgr;

class PlayerViewMgr : public Singleton<PlayerViewMgr> {
  public:
    static constexpr std::string_view SNAKEHHapindex = "SNAKEHHapindex";

    PlayerViewMgr() = default;

    // The hat worn: 0 for none, k for the k-th hat.
    std::int32_t hatIndex = 0;
    PlayerMgr* playerMgr = nullptr;
    // The hat models, in child order of the head's hat bone.
    std::vector<hex::Ref<hex::GameObject>> hats;

    // Wears hat _hatIndex: every hat hidden, then hat _hatIndex - 1 shown when it exists. 0, or an
    // index beyond the last hat, shows none. The index is stored only when the view is saved.
    void ChangeHat(std::int32_t _hatIndex);
};

}  // namespace hexgame
