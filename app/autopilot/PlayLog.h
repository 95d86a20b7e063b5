#pragma once
// What a bot's run looked like over time, for the balance report: one JSON object a line, each
// with the event's name ("e") and the play time ("t", game seconds, which stand still while the
// battle is paused). Events: "sample" every kSampleSeconds of play, "cardChoice" when a card
// choice opens, "card" for a card taken (the choice's or the shop's), "won" at each won level,
// "death", "shop" when the victory shop opens. Every line also carries the level the run is on.
// Writing a line allocates (this is a report, not the game); with no stream nothing is written.
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace hexapp {

class PlayLog {
  public:
    static constexpr double kSampleSeconds = 5.0;

    explicit PlayLog(std::ostream* out = nullptr) : out_(out) {}

    bool enabled() const { return out_ != nullptr; }

    // Every frame: a sample line when kSampleSeconds of play have passed since the last one.
    void Tick(double playTime);
    void CardChoiceOpened(double playTime);
    void CardTaken(double playTime, std::string_view type, bool fromShop);
    void LevelWon(double playTime, double levelSeconds, std::int32_t wonLevel);
    void Death(double playTime, std::string_view cause);
    void ShopOpened(double playTime, std::int32_t gold, const std::vector<std::int32_t>& prices);

  private:
    std::ostream* out_;
    double nextSampleAt_ = 0.0;
};

}  // namespace hexapp
