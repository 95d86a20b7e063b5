#pragma once
// A plain process-wide singleton, created on first use and never dropped: managers keep their
// state until the process ends. T needs a public constructor without arguments (tests build
// their own instances through it instead of sharing the process-wide one).
//
// The instance is deliberately never deleted: nothing may outlive it, and no destruction order
// has to be thought about at exit.
#include "game/Framework/ISingleton.h"

namespace hexgame {

template <class T>
class Singleton : public ISingleton {
  public:
    static T& Instance() {
        if (!_instance) _instance = new T();
        return *_instance;
    }

  protected:
    Singleton() = default;

  private:
    static inline T* _instance = nullptr;
};

}  // namespace hexgame
