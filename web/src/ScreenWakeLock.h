#pragma once
// Keeps a phone's screen on while the battle screen is shown, through the browser's Wake Lock
// API. The browser drops the lock whenever the tab goes out of sight; the page takes it again
// when the tab comes back and the game still wants it. A browser without the API (or one that
// refuses the request) lets the screen sleep as it would; the refusal is logged as a warning.
//
// window.hexsnakeWakeLock() tells tests and tools {supported, wanted, held, requests, releases}.
namespace hexweb {

class ScreenWakeLock {
  public:
    // Called every frame; the page hears only the changes.
    void Want(bool wanted);

  private:
    int wanted_ = -1;  // unknown before the first call
};

}  // namespace hexweb
