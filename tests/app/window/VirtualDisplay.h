#pragma once
// An X server of the test's own (Xvfb, no listening socket but the local one), on a display
// number the server picks itself, so tests running side by side never share one.
#include <string>

#include <sys/types.h>

namespace hexapp::windowtest {

class VirtualDisplay {
  public:
    // Whether Xvfb is installed (on the PATH).
    static bool Available();

    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server and waits for it to take connections; false with the reason.
    bool Start(std::string& error);
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace hexapp::windowtest
