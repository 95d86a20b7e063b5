#pragma once
// Short vibrations of the device, where it has them (a phone's browser). Like AudioOut, the game
// sees only this interface; the platform that can vibrate installs itself. None: no vibration.
namespace hex {

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void Vibrate(int milliseconds) = 0;

    static Haptics* Installed() { return installed_; }
    static void Install(Haptics* haptics) { installed_ = haptics; }

  private:
    static inline Haptics* installed_ = nullptr;
};

}  // namespace hex
