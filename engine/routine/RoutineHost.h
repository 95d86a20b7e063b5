#pragma once
// Runs routines once per frame, in the order they were started. A routine takes at most one step
// per frame; stopping one drops its remaining steps (its locals are destroyed at once).
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace hex {

class RoutineHost {
  public:
    RoutineHost();
    ~RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    // The newest host alive; game code starts its routines there.
    static RoutineHost& Current();

    // Runs the first step inside this call. The name is for Stop(name) and logs.
    RoutineHandle Start(Routine routine, std::string_view name = {});
    void Stop(RoutineHandle handle);
    // Stops every running routine started with that name.
    void Stop(std::string_view name);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // The routine phase of a frame.
    void Tick();

  private:
    struct Entry {
        std::uint32_t id;
        std::string name;
        Routine::Handle handle;
        std::int64_t lastStepFrame;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    Entry* Find(std::uint32_t id);
    const Entry* Find(std::uint32_t id) const;
    bool Ready(const Entry& entry) const;
    void Step(std::uint32_t id);
    void Kill(Entry& entry);
    void SweepDead();

    std::vector<Entry> entries_;  // ordered by id
    std::uint32_t nextId_ = 1;
    bool ticking_ = false;
    RoutineHost* previous_ = nullptr;
};

}  // namespace hex
