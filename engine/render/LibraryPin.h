#pragma once
// Sanitizer builds only: keeps every shared library loaded now in memory until the process ends.
// GL drivers are loaded and unloaded by EGL and GLFW (a headless context pins them itself); memory that an
// unloaded driver's globals still pointed to would read as leaked to LeakSanitizer at exit. Pinned, it stays
// reachable, and real leaks still show. Elsewhere Pin does nothing.
namespace hex {

class LibraryPin {
  public:
    // Call with the GL context made (its driver loaded). The number of libraries pinned.
    static int PinLoaded();
};

}  // namespace hex
