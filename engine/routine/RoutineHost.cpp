/*
 * Drives coroutines kept in a list sorted by id. A co_await goes through an await_transform
 * overload, which records in the promise what the routine waits for; Tick later has Ready judge
 * that record and resumes the routine through Step. Start runs the first step itself, so steps
 * nest when a routine starts another. Kill destroys a frame and marks its entry dead, while
 * erasing waits until no tick is under way, which keeps Tick's indices valid.
 */
#include "engine/routine/RoutineHost.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace hex {
namespace {
RoutineHost* currentHost = nullptr;
}  // namespace

// Logging without rethrowing keeps one failing routine from breaking the tick for the others. The
// coroutine then counts as finished, so Step sees handle.done() and kills its entry.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    // The wait is kept as a deadline: awaiting 0.5 seconds at time 10.0 stores 10.5, and the first
    // tick at or past that time resumes the routine.
    resumeAt = Time::timeAsDouble() + w.seconds;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = Wait::RealSeconds;
    resumeAt = Time::unscaledTimeAsDouble() + w.seconds;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(RoutineHandle h) {
    wait = Wait::Routine;
    awaited = h.id;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine&& child) {
    wait = Wait::Routine;
    // The child's first step runs here, before the parent suspends. Ids start at 1, so the 0 used
    // without a host matches no entry and the parent counts as ready.
    awaited = host ? host->Start(std::move(child)).id : 0;
    return {};
}

RoutineHost::RoutineHost() : previous_(currentHost) {
    currentHost = this;
}

RoutineHost::~RoutineHost() {
    for (Entry& e : entries_) {
        if (!e.dead) e.handle.destroy();
    }
    if (currentHost == this) currentHost = previous_;
}

RoutineHost& RoutineHost::Current() {
    if (!currentHost) {
        static RoutineHost fallback;
        return fallback;
    }
    return *currentHost;
}

RoutineHandle RoutineHost::Start(Routine routine, std::string_view name) {
    if (!routine.Valid()) return {};
    Routine::Handle handle = routine.Release();
    handle.promise().host = this;
    const std::uint32_t id = nextId_++;
    // Ids grow with each start, so appending keeps the order that the binary search in Find needs.
    entries_.push_back(Entry{id, std::string(name), handle, Time::frameCount()});
    Step(id);
    if (!ticking_) SweepDead();
    return RoutineHandle{id};
}

RoutineHost::Entry* RoutineHost::Find(std::uint32_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint32_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineHost::Entry* RoutineHost::Find(std::uint32_t id) const {
    return const_cast<RoutineHost*>(this)->Find(id);
}

void RoutineHost::Step(std::uint32_t id) {
    Entry* entry = Find(id);
    entry->running = true;
    entry->lastStepFrame = Time::frameCount();
    entry->handle.promise().wait = Routine::Wait::None;
    Routine::Handle handle = entry->handle;
    handle.resume();  // may start routines and so move entries_
    // The entry still exists: stopping a running routine only flags it, and a sweep erases dead
    // entries alone.
    entry = Find(id);
    // Must be cleared before Kill, which would otherwise take the routine for running and just set
    // the flag again.
    entry->running = false;
    if (handle.done() || entry->stopRequested) Kill(*entry);
}

void RoutineHost::Kill(Entry& entry) {
    if (entry.dead) return;
    if (entry.running) {
        entry.stopRequested = true;  // it is on the stack: finish the step first
        return;
    }
    entry.dead = true;
    entry.handle.destroy();
}

void RoutineHost::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id)) Kill(*entry);
    if (!ticking_) SweepDead();
}

void RoutineHost::Stop(std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) Kill(entries_[i]);
    }
    if (!ticking_) SweepDead();
}

void RoutineHost::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        Kill(entries_[i]);
    if (!ticking_) SweepDead();
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->dead && !entry->stopRequested;
}

std::size_t RoutineHost::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead && !e.stopRequested; }));
}

bool RoutineHost::Ready(const Entry& entry) const {
    const Routine::promise_type& p = entry.handle.promise();
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::Frame:
            return true;
        case Routine::Wait::Seconds:
            return Time::timeAsDouble() >= p.resumeAt;
        case Routine::Wait::RealSeconds:
            return Time::unscaledTimeAsDouble() >= p.resumeAt;
        case Routine::Wait::Routine:
            // The pass goes in id order, so a parent placed after the awaited routine can resume
            // in the frame that one ends; a parent placed before it resumes a frame later.
            return !IsRunning(RoutineHandle{p.awaited});
    }
    return true;
}

void RoutineHost::Tick() {
    ticking_ = true;
    const std::int64_t frame = Time::frameCount();
    const std::size_t count = entries_.size();  // routines started during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        // The frame check holds a routine started in frame 7 before this pass back until frame 8,
        // even if its wait is already over.
        if (entry.dead || entry.lastStepFrame == frame || !Ready(entry)) continue;
        Step(entry.id);
    }
    ticking_ = false;
    SweepDead();
}

void RoutineHost::SweepDead() {
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace hex
