#pragma once
// The coroutine support names (std::coroutine_handle, std::suspend_always, ...). The browser build's
// standard library (libc++ 13) still keeps them in <experimental/coroutine>; there they are brought
// into std under their final names, so the rest of the code is written once against C++20.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
