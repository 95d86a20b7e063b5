/*
 * Turns a wish repeated every frame into browser wake lock requests. Want passes on changes only,
 * and the script keeps the wish, the held sentinel and a pending flag in one object on Module. A
 * change of the wish or of the tab's visibility ends in take or drop.
 */
#include "web/src/ScreenWakeLock.h"

#include <emscripten/emscripten.h>

namespace {

// The body is JavaScript, which clang-format would take apart.
// clang-format off
// The page's side: one state object, the visibility listener installed with it.
EM_JS(void, hexweb_wake_lock_want, (int wanted), {
    let lock = Module.hexsnakeWakeLock;
    if (!lock) {
        lock = Module.hexsnakeWakeLock = {
            supported : typeof navigator !== "undefined" && "wakeLock" in navigator,
            wanted : false,
            sentinel : null,
            pending : false,
            requests : 0,
            releases : 0,
        };
        // At most one request is on its way at a time. Its answer comes later, so the wish and the
        // visibility are checked again then. After a refusal nothing is retried until one of them
        // changes.
        lock.take = () => {
            if (!lock.supported || !lock.wanted || lock.sentinel || lock.pending) return;
            if (document.visibilityState !== "visible") return;
            lock.pending = true;
            ++lock.requests;
            navigator.wakeLock.request("screen").then(
                (sentinel) => {
                    lock.pending = false;
                    sentinel.addEventListener("release", () => {
                        if (lock.sentinel === sentinel) lock.sentinel = null;
                    });
                    lock.sentinel = sentinel;
                    // Wanted no more, or hidden, while the request was on its way.
                    if (!lock.wanted || document.visibilityState !== "visible") lock.drop();
                },
                (error) => {
                    lock.pending = false;
                    console.warn("hexsnake: the screen may sleep (wake lock refused: " + error + ")");
                });
        };
        // The field is cleared before the asynchronous release, so a take straight after can
        // request anew; the release listener compares sentinels and leaves a newer one alone.
        lock.drop = () => {
            const sentinel = lock.sentinel;
            if (!sentinel) return;
            lock.sentinel = null;
            ++lock.releases;
            sentinel.release().catch(() => {});
        };
        document.addEventListener("visibilitychange", () => {
            document.visibilityState === "visible" ? lock.take() : lock.drop();
        });
        window.hexsnakeWakeLock = () => ({
            supported : lock.supported,
            wanted : lock.wanted,
            held : lock.sentinel !== null,
            requests : lock.requests,
            releases : lock.releases,
        });
    }
    lock.wanted = wanted !== 0;
    lock.wanted ? lock.take() : lock.drop();
});
// clang-format on

}  // namespace

namespace hexweb {

void ScreenWakeLock::Want(bool wanted) {
    const int now = wanted ? 1 : 0;
    // The initial -1 equals neither 0 nor 1, so even a first false gets through and installs the
    // page's object.
    if (now == wanted_) return;
    wanted_ = now;
    hexweb_wake_lock_want(now);
}

}  // namespace hexweb
