/*
 * Registers a log sink that counts Error-level lines, and removes it by its id on destruction.
 */
#include "app/driver/ErrorCounter.h"

namespace hexapp {

ErrorCounter::ErrorCounter()
    : sinkId_(hex::Log::AddSink([this](hex::LogLevel level, std::string_view) {
          if (level == hex::LogLevel::Error) ++count_;
      })) {}

ErrorCounter::~ErrorCounter() {
    hex::Log::RemoveSink(sinkId_);
}

}  // namespace hexapp
