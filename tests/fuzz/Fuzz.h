#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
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

#ifdef GORVLAND_CHECKOUT
/// The values of the game's service settings, which the built-in servers share with it.
inline std::map<std::string, std::string> ServiceSettingValues() {
    std::map<std::string, std::string> values;
    std::ifstream file(GORVLAND_CHECKOUT "/data/settings/Singletons/ServiceSettings.yaml");
    for (std::string line; std::getline(file, line);) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos && !line.starts_with(' '))
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}
#endif

#define FUZZER(body)                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        body(Text(data, size));                                               \
        return 0;                                                             \
    }
