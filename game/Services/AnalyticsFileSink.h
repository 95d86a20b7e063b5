#pragma once
// The analytics service of this build: every event becomes one JSON line with its UTC time,
// e.g. {"time":"2025-01-31T12:00:00.250Z","category":"design","event":"ad_card_Reward_BtnClick"},
// written to the info log and appended to <directory>/analytics.jsonl.
//
// Each line is written whole and flushed at once, so a process killed at any moment leaves only
// whole lines (a line torn by an earlier crash is closed off before new ones follow). A file
// that cannot be opened or written is reported once; the events then go to the log only.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "game/Services/IAnalyticsService.h"

namespace hexgame::TolvGames {

class AnalyticsFileSink final : public IAnalyticsService {
  public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    AnalyticsFileSink() = default;
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    // Later events go to the file in this folder (created when missing); an empty path means
    // the log only.
    void SetDirectory(const std::filesystem::path& directory);
    // The file written to; empty when there is none (no folder, or it failed).
    std::filesystem::path FilePath() const;

    void DesignEvent(std::string_view eventName) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view level, std::int32_t score) override;
    void CustomEvent(std::string_view eventName) override;

  private:
    void Emit(const std::string& line);
    void OpenFile();
    void CloseFile();
    void Fail(std::string_view what);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace hexgame::TolvGames
