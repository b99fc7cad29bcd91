#pragma once

namespace engine {

/// The name of a parameter or a state, given as text or as the 32-bit hash of that text.
struct AnimatorName {
    int hash;

    constexpr AnimatorName(int hash) : hash(hash) {}
    constexpr AnimatorName(std::string_view name) : hash(Hash(name)) {}
    constexpr AnimatorName(const char* name) : hash(Hash(name)) {}
    AnimatorName(const std::string& name) : hash(Hash(name)) {}

    static constexpr int Hash(std::string_view name) {
        uint32_t hash = 2166136261u;  // FNV-1a
        for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
        return static_cast<int>(hash);
    }
};

/// A state as it is being played. All zero where there is none.
struct StateInfo {
    int shortHash = 0;   ///< Of "Attack".
    int fullHash = 0;    ///< Of "BaseLayer.Melee.Attack".
    float length = 0.f;  ///< Seconds for one round at the state's own speed.
    /// Rounds played so far. It goes on beyond 1, whether the state loops or holds its last pose.
    float normalizedTime = 0.f;
    bool loops = false;

    /// By either name.
    bool Is(AnimatorName name) const { return name.hash == shortHash || name.hash == fullHash; }
};

}  // namespace engine
