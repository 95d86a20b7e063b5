#pragma once
// Counts the error lines the log writes while it lives, for the state dump: a run that logged an
// error is a run to look at, even when its script went through.
#include "engine/core/Log.h"

namespace hexapp {

class ErrorCounter {
  public:
    ErrorCounter();
    ~ErrorCounter();
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;

    int count() const { return count_; }

  private:
    int count_ = 0;
    int sinkId_ = 0;
};

}  // namespace hexapp
