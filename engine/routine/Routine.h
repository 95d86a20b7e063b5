#pragma once
// A resumable routine: a C++20 coroutine returning Routine. Give it to RoutineHost::Start, which
// runs its first step at once; each `co_await` ends a step:
//   co_await NextFrame{};            // resume in the next frame
//   co_await WaitSeconds{1.5f};      // scaled game time: stands still at time scale 0
//   co_await WaitRealSeconds{0.3f};  // unscaled time
//   co_await OtherRoutine();         // start it on the same host and wait for its end
//   co_await handle;                 // wait for a routine already running
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/BlockRecycler.h"
#include "engine/routine/Coroutine.h"

namespace hex {

class RoutineHost;

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

// Names a started routine; stays valid (reading as not running) after the routine ends.
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

class Routine {
  public:
    enum class Wait { None, Frame, Seconds, RealSeconds, Routine };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        std::uint32_t awaited = 0;
        RoutineHost* host = nullptr;

        // Frames are made and dropped all through play (a flash, a swell): recycled, not freed.
        static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockRecycler::Give(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitRealSeconds w);
        Suspend await_transform(RoutineHandle h);
        Suspend await_transform(Routine&& child);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace hex
