#pragma once
// Runs tweens: a value eased from where it stands to a goal over a duration, written through a
// setter, tied to a target object. A LoopSystem: the frame loop advances it in its tween phase
// (after routines, before LateUpdate).
//
// Timing. A tween made during a frame starts at that frame's clock: its first tween phase in that
// frame takes no time, so a 0.3 s tween made in frame N writes its final value in the first frame
// whose clock is 0.3 s later. The start value is read (through the getter) when the delay is
// over. Scaled tweens take Time::deltaTime and stand still at time scale 0; unscaled ones take
// Time::unscaledDeltaTime. A duration of 0 completes at the first tween phase after the delay.
//
// Ending. On arrival the final value is written exactly, then the completion runs, once. A
// killed tween never completes (Kill(true) jumps to the end and completes instead). A tween
// whose target is destroyed dies silently: no more writes, no completion. Completions and
// setters may make and kill tweens: records never move while a tween is being advanced, and
// tweens made inside the tween phase start advancing in the next frame.
//
// Records are kept in creation order and recycled; advancing running tweens allocates nothing.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/loop/LoopSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace hex {

class FrameLoop;

class Tweener final : public LoopSystem {
  public:
    Tweener();
    // Also joins the loop, and leaves it when destroyed (so it must not outlive the loop).
    explicit Tweener(FrameLoop& loop);
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The newest tweener alive. With none, a standby tweener that no loop advances: tweens made
    // there are valid (handles work, Kill works) but never move; a warning says so once.
    static Tweener& Current();
    static bool HasCurrent();

    // target may be empty (the tween then lives until it ends); getter and setter are required.
    TweenHandle Float(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);
    TweenHandle Vector3(Ref<Object> target, std::function<glm::vec3()> getter,
                        std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration);
    // Spherical interpolation along the shorter arc.
    TweenHandle Rotation(Ref<Object> target, std::function<glm::quat()> getter,
                         std::function<void(glm::quat)> setter, const glm::quat& to, float duration);

    // Ends every live tween whose target is exactly this object; returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens not yet completed or killed.
    int ActiveCount() const;

    void AdvanceTweens() override;

  private:
    friend class TweenHandle;

    using Tween = TweenRecord;

    struct StandbyTag {};
    explicit Tweener(StandbyTag);

    // The live tween with this id in any tweener (and that tweener), or null.
    static Tween* FindLive(std::uint32_t id, Tweener** owner = nullptr);
    static void KillById(std::uint32_t id, bool complete);
    static float SanitizedSeconds(float seconds, const char* what);
    Tween* Find(std::uint32_t id);

    template <class T>
    TweenHandle Add(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter, const T& to,
                    float duration);
    Tween& NewRecord();
    void Advance(Tween& tween);
    void Finish(Tween& tween);
    void End(Tween& tween, bool complete);
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;  // by id (ids only grow)
    std::vector<std::unique_ptr<Tween>> spare_;   // swept records, reused by NewRecord
    FrameLoop* loop_ = nullptr;
    bool standby_ = false;
    bool advancing_ = false;
};

}  // namespace hex
