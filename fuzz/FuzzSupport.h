#pragma once
// Small helpers shared by the fuzz entry points.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hexfuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant is a finding: say which and abort, so the fuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "hexfuzz: invariant broken: %s\n", what);
    std::abort();
}

}  // namespace hexfuzz
