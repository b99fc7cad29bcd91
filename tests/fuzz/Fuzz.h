#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// What every fuzzer shares. A fuzzer reads its input as the game would read such bytes from outside, and stops the
/// run with `Require` where what it read breaks a promise that the reading code makes.

/// The bytes as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Aborts, which the fuzzer reports with the input, unless `condition` holds.
inline void Require(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

#define FUZZER(body)                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        body(Text(data, size));                                               \
        return 0;                                                             \
    }
