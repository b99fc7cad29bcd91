#pragma once

#include "bake/frame/Job.h"

namespace bake {

/// What one job of a baker covers.
enum class Each {
    File,
    Folder,  ///< All the files that lie side by side; the job lists them itself.
};

/// Turns one kind of source into what the game loads. Jobs run in parallel, and only when something that they read has
/// changed, so a baker must read through its `Job` and keep no state of its own.
struct Baker {
    /// As a kind: every folder that has no baker of its own for the extension.
    static constexpr const char* ANY_KIND = "*";

    std::string kind;       ///< The folder under data/.
    std::string extension;  ///< With its dot.
    void (*bake)(Job&) = nullptr;
    Each each = Each::File;
    /// Stands for the baker's code in the cache: a digest of its folder under tools/bake and of what that includes.
    std::string codeDigest;

    static std::vector<Baker>& All();
    static bool Register(std::string_view codeFile, Baker baker);
};

}  // namespace bake

/// Registers a baker: `BAKER("models", ".yaml", BakeModel)`, optionally followed by `Each::Folder`.
#define BAKER(...) \
    [[maybe_unused]] static const bool BAKE_UNIQUE(baker) = ::bake::Baker::Register(__FILE__, {__VA_ARGS__});
