/*
 * Formats tagged lines for the engine's log and, separately, keeps a bounded store of recent
 * messages. The two don't feed each other: log stores nothing, and addMessage writes nothing to
 * the log.
 */
#include "game/core/debug/Debug.h"

#include "engine/base/Log.h"
#include "game/core/collections/ListExt.h"

namespace game {

void Debug::log(std::string_view tag, std::string_view message, eSeverity severity) {
    switch (severity) {
        case eSeverity::E_ERROR: return Log::Error("[{}] {}", tag, message);
        case eSeverity::E_WARNING: return Log::Warning("[{}] {}", tag, message);
        case eSeverity::E_LOG: return Log::Info("[{}] {}", tag, message);
    }
}

void Debug::addMessage(std::string tag, std::string message) {
    // Has to come before the tag is moved from on the next line.
    ListExt::AddUnique(mTags, tag);
    mMessages.push_back({std::move(tag), std::move(message)});
    // The 101st message pushes out the oldest, but its tag stays listed.
    if (mMessages.size() > MAX_MESSAGES) mMessages.pop_front();
}

std::vector<Debug::TMessage> Debug::getMessagesByTag(std::string_view tag) {
    std::vector<TMessage> messages = getAllMessages();
    std::erase_if(messages, [&](const TMessage& message) { return message.Tag != tag; });
    return messages;
}

}  // namespace game
