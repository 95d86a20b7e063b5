#pragma once
// What the game sends to the analytics services: design events (a name), progression events
// (status, level, score) and named custom events of the social SDK, sent without parameters.
#include <cstdint>
#include <string_view>

namespace hexgame::TolvGames {

enum class ProgressionStatus : std::int32_t { Start = 0, Complete = 1, Fail = 2 };

class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;

    virtual void DesignEvent(std::string_view eventName) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view level, std::int32_t score) = 0;
    virtual void CustomEvent(std::string_view eventName) = 0;

  protected:
    IAnalyticsService() = default;
    IAnalyticsService(const IAnalyticsService&) = default;
    IAnalyticsService& operator=(const IAnalyticsService&) = default;
};

}  // namespace hexgame::TolvGames
