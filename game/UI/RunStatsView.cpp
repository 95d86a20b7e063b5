/*
 * Fills a result window's rows with the figures of a run. Bind looks up the labels once and has to
 * come before Show, which otherwise finds only null labels and writes nothing.
 */
#include "game/UI/RunStatsView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/Framework/Util.h"
#include "game/UI/BaseWindow.h"

namespace hexgame {

void RunStatsView::Bind(BaseWindow& window) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        values_[i] = Util::GetChildControl<hex::Text>(window.gameObject(),
                                                      fmt::format("Root/Stats/{}/Value", kRows[i]));
}

void RunStatsView::Show(const Figures& figures) const {
    // Matched to kRows by position alone: a reordered or added row needs the same change here.
    const std::array<std::string, kRows.size()> texts = {
        std::to_string(figures.level), std::to_string(figures.kills), Clock(figures.seconds),
        std::to_string(figures.gold), std::to_string(figures.best)};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (values_[i]) values_[i]->SetText(texts[i]);
    }
}

std::string RunStatsView::Clock(float seconds) {
    const double whole =
        std::isfinite(seconds) && seconds > 0.0f ? std::floor(static_cast<double>(seconds)) : 0.0;
    // Capped before the cast so a huge time still fits the integer; the cap reads 99999:59:59.
    // NaN, infinite and negative times have already become 0, shown as "0:00".
    const auto total = static_cast<long long>(std::min(whole, 359999999.0));
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long secs = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{}:{:02}", minutes, secs);
}

}  // namespace hexgame
