#pragma once
// The run's gold and score as the result windows show them, kept current while a window is open:
// the winning kill's point arrives after the victory window has opened.
#include "game/Framework/Messages.h"

namespace hex {
class Text;
}  // namespace hex

namespace hexgame {

class RunTotals {
  public:
    RunTotals() = default;
    // Stops listening: a window that goes with its scene leaves no handler on the bus.
    ~RunTotals() { Listen(false); }
    RunTotals(const RunTotals&) = delete;
    RunTotals& operator=(const RunTotals&) = delete;

    hex::Text* gold = nullptr;
    hex::Text* score = nullptr;

    // Both labels in decimal, from the currency and score managers.
    void Show() const;
    // Follows GoldChange and ScoreChange (on) or stops (off).
    void Listen(bool on);

  private:
    template <class E>
    void Refresh(const E& /*change*/) {
        Show();
    }
    bool listening_ = false;
};

}  // namespace hexgame
