#pragma once

namespace game {

/// The tagged log of the technology group's packages: a formatter and a store of the newest messages. The packages'
/// own logging is compiled out, so only a developer's calls reach either.
class Debug {
public:
    static constexpr size_t MAX_MESSAGES = 100;

    enum class eSeverity { E_ERROR, E_WARNING, E_LOG };

    struct TMessage {
        std::string Tag;
        std::string Object;
    };

    /// Writes "[tag] message" to the engine's log.
    static void log(std::string_view tag, std::string_view message, eSeverity severity);
    static void addMessage(std::string tag, std::string message);

    /// Oldest first.
    static std::vector<TMessage> getAllMessages() { return {mMessages.begin(), mMessages.end()}; }
    static std::vector<TMessage> getMessagesByTag(std::string_view tag);
    /// Every tag ever stored, in the order first seen.
    static const std::vector<std::string>& getAllTags() { return mTags; }

private:
    static inline std::deque<TMessage> mMessages;
    static inline std::vector<std::string> mTags;
};

}  // namespace game
