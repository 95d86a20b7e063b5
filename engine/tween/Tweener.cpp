/*
 * Moves values toward their goals frame by frame and writes them through setters, using records
 * kept sorted by id. Making a tween appends a record and hands out only its id, which is looked up
 * across all living tweeners whenever a handle acts on it. Ending a tween just marks its record
 * dead, so references held further up the call stack stay valid while callbacks run. The next
 * AdvanceTweens sweeps dead records into a spare list for reuse, then advances the rest. The list
 * of tweeners and the id counter are shared by all instances without locking, so everything here
 * must run on one thread.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"

namespace hex {
namespace {

// Every tweener alive, oldest first (the standby one included, so its handles resolve).
std::vector<Tweener*>& LiveTweeners() {
    static std::vector<Tweener*> live;
    return live;
}

// Shared by all tweeners, so an id is looked up without knowing its owner. Starts at 1 because
// FindLive treats 0 as no tween.
std::uint32_t nextTweenId = 1;

// Unclamped, so an eased t beyond 1 overshoots: from 10 to 20 at t 1.1 gives 21. The overloads let
// Advance use one call for every channel type.
float Interpolate(float from, float to, float t) {
    return LerpUnclamped(from, to, t);
}
glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3& to, float t) {
    return LerpUnclamped(from, to, t);
}
glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
    return SlerpUnclamped(from, to, t);
}

}  // namespace

// Durations come from content (window animation times): a bad one must not stall or explode.
float Tweener::SanitizedSeconds(float seconds, const char* what) {
    // isfinite rejects NaN as well as both infinities. The 0 used instead makes Advance finish the
    // tween as soon as its delay is over.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Error("Tween {} must be a finite number of seconds >= 0, got {}; 0 is used", what, seconds);
    return 0.0f;
}

Tweener::Tweener() {
    LiveTweeners().push_back(this);
}

Tweener::Tweener(FrameLoop& loop) : Tweener() {
    loop_ = &loop;
    loop.AddSystem(*this);
}

Tweener::Tweener(StandbyTag) : Tweener() {
    standby_ = true;
}

Tweener::~Tweener() {
    // loop_ is null for a tweener made without a loop, which has nothing to leave.
    if (loop_) loop_->RemoveSystem(*this);
    std::erase(LiveTweeners(), this);
}

// Searches from the back, so when the newest tweener is destroyed the one made before it becomes
// current again.
Tweener& Tweener::Current() {
    const std::vector<Tweener*>& live = LiveTweeners();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (!(*it)->standby_) return **it;
    }
    // Never destroyed: its tweens may hold callbacks into objects that die before static
    // destruction runs.
    static Tweener* standby = [] {
        // Runs only on the first call that finds no running tweener, as the initializer of a
        // static; this keeps the warning to one.
        Log::Warning("Tweener: no tweener is running; tweens are kept but will not advance");
        return new Tweener(StandbyTag{});
    }();
    return *standby;
}

bool Tweener::HasCurrent() {
    const std::vector<Tweener*>& live = LiveTweeners();
    return std::any_of(live.begin(), live.end(), [](const Tweener* t) { return !t->standby_; });
}

TweenHandle Tweener::Float(Ref<Object> target, std::function<float()> getter,
                           std::function<void(float)> setter, float to, float duration) {
    return Add<float>(target, std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweener::Vector3(Ref<Object> target, std::function<glm::vec3()> getter,
                             std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration) {
    return Add<glm::vec3>(target, std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweener::Rotation(Ref<Object> target, std::function<glm::quat()> getter,
                              std::function<void(glm::quat)> setter, const glm::quat& to, float duration) {
    return Add<glm::quat>(target, std::move(getter), std::move(setter), to, duration);
}

template <class T>
TweenHandle Tweener::Add(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter,
                         const T& to, float duration) {
    // Calling an empty std::function throws, so it is refused here rather than failing later in
    // the middle of a pass.
    if (!getter || !setter) {
        Log::Error("Tweener: a tween needs both a getter and a setter; none was made");
        return {};
    }
    Tween& tween = NewRecord();
    tween.target = target;
    // Remembered separately so that a null GetObject() later means the target was destroyed, not
    // that none was given.
    tween.hasTarget = target.RawSlot() != 0;
    // The T{} start value is a placeholder; Advance replaces it with the getter's result when the
    // delay is over.
    tween.channel = TweenChannel<T>{std::move(getter), std::move(setter), T{}, to};
    tween.duration = SanitizedSeconds(duration, "duration");
    return TweenHandle(tween.id);
}

// Appending with a growing id keeps tweens_ sorted, which the binary search in Find depends on.
// The returned reference survives later growth of the vector, since only the owning pointers move.
Tweener::Tween& Tweener::NewRecord() {
    std::unique_ptr<Tween> record;
    if (spare_.empty()) {
        record = std::make_unique<Tween>();
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
        *record = Tween{};
    }
    record->id = nextTweenId++;
    record->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(record));
    return *tweens_.back();
}

// Dead records stay in the vector until the next sweep, so a matching id is not enough: an ended
// tween must come back as null.
Tweener::Tween* Tweener::Find(std::uint32_t id) {
    auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), id,
                         [](const std::unique_ptr<Tween>& t, std::uint32_t value) { return t->id < value; });
    if (it == tweens_.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
}

Tweener::Tween* Tweener::FindLive(std::uint32_t id, Tweener** owner) {
    if (id == 0) return nullptr;
    for (Tweener* tweener : LiveTweeners()) {
        if (Tween* tween = tweener->Find(id)) {
            if (owner) *owner = tweener;
            return tween;
        }
    }
    return nullptr;
}

// Does nothing for id 0 or for a tween that has already ended, so killing twice is harmless.
void Tweener::KillById(std::uint32_t id, bool complete) {
    Tweener* owner = nullptr;
    if (Tween* tween = FindLive(id, &owner)) owner->End(*tween, complete);
}

int Tweener::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // By index: a completion may add tweens (the new ones are left alone).
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        // The dead test is made at each step because an earlier completion may have killed a later
        // tween; that one is then not counted.
        if (tween.dead || !tween.hasTarget || tween.target.GetObject() != &target) continue;
        End(tween, complete);
        ++killed;
    }
    return killed;
}

void Tweener::KillAll(bool complete) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->dead) End(*tweens_[i], complete);
    }
}

int Tweener::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const std::unique_ptr<Tween>& t) { return !t->dead; }));
}

void Tweener::AdvanceTweens() {
    // A nested pass would sweep and reset records that the outer Advance still refers to.
    if (advancing_) {
        Log::Error("Tweener: AdvanceTweens called from inside a tween callback; ignored");
        return;
    }
    // Sweeps before the pass, so tweens that die during it keep their records until the next call.
    Sweep();
    advancing_ = true;
    // Tweens made by callbacks during this pass start in the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i)
        Advance(*tweens_[i]);
    advancing_ = false;
}

void Tweener::Advance(Tween& tween) {
    if (tween.dead) return;
    if (tween.hasTarget && !tween.target.GetObject()) {
        tween.dead = true;
        return;
    }
    // Only the time step is skipped in the creation frame. With no delay and a positive duration,
    // the tween still reads its start value and writes at progress 0.
    if (tween.createdFrame != Time::frameCount())
        tween.elapsed += tween.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (tween.elapsed < tween.delay) return;
    if (!tween.started) {
        tween.started = true;
        std::visit([](auto& c) { c.from = c.getter(); }, tween.channel);
        // The getter may have destroyed the target or killed this tween.
        if (tween.dead || (tween.hasTarget && !tween.target.GetObject())) {
            tween.dead = true;
            return;
        }
    }
    // elapsed includes the delay, hence the subtraction: delay 0.5, duration 2 and elapsed 1.5
    // give progress 0.5. A zero duration counts as arrived and avoids dividing by zero.
    const float progress = tween.duration > 0.0f ? (tween.elapsed - tween.delay) / tween.duration : 1.0f;
    if (progress >= 1.0f) {
        Finish(tween);
        return;
    }
    const float eased = EaseValue(tween.ease, progress);
    // The setter may kill this tween or destroy its target, so nothing reads the record after this
    // call.
    std::visit([eased](auto& c) { c.setter(Interpolate(c.from, c.to, eased)); }, tween.channel);
}

void Tweener::Finish(Tween& tween) {
    // Marked before any callback runs: a kill from the setter or the completion then no longer
    // finds this tween, and the completion cannot run twice.
    tween.dead = true;
    if (tween.hasTarget && !tween.target.GetObject()) return;
    std::visit([](auto& c) { c.setter(c.to); }, tween.channel);
    // Taken out first: the callback may make tweens, kill this one or set a new completion.
    std::function<void()> done = std::move(tween.onComplete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    tween.onComplete = nullptr;
    if (done) done();
}

void Tweener::End(Tween& tween, bool complete) {
    if (complete) {
        Finish(tween);
    } else {
        tween.dead = true;
    }
}

// Compacts in place, keeping creation order (no scratch buffer, so no allocation).
void Tweener::Sweep() {
    // With A, C live and B dead in the order A, B, C, A stays, B goes to spare_ and C moves to
    // index 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->dead) {
            if (i != kept) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
            continue;
        }
        *tweens_[i] = Tween{};  // drops the callbacks (and what they captured) now
        spare_.push_back(std::move(tweens_[i]));
    }
    // The slots from kept on hold only null pointers by now, so shrinking destroys no record.
    tweens_.resize(kept);
}

}  // namespace hex
