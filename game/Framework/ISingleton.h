#pragma once
// Marker base of every plain singleton, so tools can tell managers apart from other classes.

namespace hexgame {

class ISingleton {
  protected:
    ISingleton() = default;
    ~ISingleton() = default;
};

}  // namespace hexgame
