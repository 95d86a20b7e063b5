#pragma once
// The coroutine header: <coroutine> where the standard library has it, the experimental one
// elsewhere (the web toolchain's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace hex::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace hex::co
#else
#include <experimental/coroutine>
namespace hex::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace hex::co
#endif
