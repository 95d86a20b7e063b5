#pragma once
// The run in numbers on a result window: one row per figure under "Root/Stats", each with its
// value in the child "Value". A window shows the rows its template has (the defeat window all
// five, the victory window four); a row it lacks is skipped quietly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hex {
class Text;
}  // namespace hex

namespace hexgame {

class BaseWindow;

class RunStatsView {
  public:
    struct Figures {
        std::int32_t level = 0;
        std::int64_t kills = 0;
        float seconds = 0.0f;
        std::int32_t gold = 0;
        std::int32_t best = 0;
    };

    // "Root/Stats/<row>/Value" for these rows, in this order.
    static constexpr std::array<std::string_view, 5> kRows = {"Level", "Kills", "Time", "Gold", "Best"};

    // Finds the rows' value labels under the window.
    void Bind(BaseWindow& window);
    void Show(const Figures& figures) const;

    // Minutes and seconds ("0:07", "12:30"), hours when there are any ("1:02:03"); whole seconds,
    // rounded down.
    static std::string Clock(float seconds);

  private:
    std::array<hex::Text*, kRows.size()> values_{};
};

}  // namespace hexgame
