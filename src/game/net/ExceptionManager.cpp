/*
 * Relays log messages to the crash listeners and keeps a bounded trace of traffic that can be sent
 * to the server. Ordinary and crash messages both end in AddRecord, which redacts, shortens, wraps
 * and appends them. Creating the component registers the report endpoints and the log callback,
 * and destroying it removes the callback.
 */
#include "game/net/ExceptionManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

constexpr std::string_view HIDDEN = "(hidden)";

// Ignores case. The short names must match in full, since "sig" also sits inside "design" and
// "pass" inside "passed"; the longer marks match anywhere, as in "accessToken".
bool IsSecret(std::string_view name) {
    constexpr std::string_view MARKS[]{"token", "credentials", "platformuserid", "mappings", "loginwith"};
    const std::string lower = Strings::ToLower(name);
    return lower == "sig" || lower == "signature" || lower == "pass" ||
           std::ranges::any_of(MARKS, [&](std::string_view mark) { return Strings::Contains(lower, mark); });
}

// "/a?token=abc&x=1" becomes "/a?token=(hidden)&x=1". Text without a question mark comes back
// unchanged.
std::string RedactAddress(std::string_view address) {
    const size_t query = address.find('?');
    if (query == address.npos) return std::string(address);
    std::vector<std::string> parameters = Strings::Split(address.substr(query + 1), '&');
    for (std::string& parameter : parameters) {
        const std::string name = parameter.substr(0, parameter.find('='));
        if (IsSecret(name)) parameter = fmt::format("{}={}", name, HIDDEN);
    }
    return fmt::format("{}?{}", address.substr(0, query), Strings::Join(parameters, "&"));
}

// The name is the key that the value sits under, and a secret one hides the whole value, nested
// objects included. Array items have no name and are judged by their content.
Json Redact(const Json& value, std::string_view name = {}) {
    if (IsSecret(name)) return HIDDEN;
    // This member holds JSON as text, so its keys can be checked only after parsing. The result is
    // written back as text, and a reply that is not an object is hidden whole.
    if (name == "serverResponse" && value.isText() && !value.text().empty()) {
        // What cannot be read cannot be cleaned.
        const Json reply = Json::Parse(value.text());
        return reply.isObject() ? Json(Redact(reply).ToString()) : Json(HIDDEN);
    }
    if (value.isText()) return RedactAddress(value.text());
    Json copy = value.isObject() ? Json::Object() : value.isArray() ? Json::Array() : value;
    for (const auto& [key, member] : value.members()) copy.Set(key, Redact(member, key));
    for (const Json& item : value.items()) copy.Add(Redact(item));
    return copy;
}

void Send(std::string_view path, int code, const Json& body) {
    ServerManager::SharedInstance()->SendCommand(
        path, {{"uid", GameSessionManager::SharedInstance()->GetUID()}, {"code", std::to_string(code)}},
        body.ToString());
}

}  // namespace

DESCRIBE(ExceptionManager)

Ptr<ExceptionManager> ExceptionManager::SharedInstance() {
    // The reference is tested on each call, so the component is made again if it has become null.
    static Ref<ExceptionManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<ExceptionManager>();
    return s_pInstance;
}

void ExceptionManager::OnCreate() {
    for (const std::string_view path : {SEND_REPORT, SEND_MEMORY_REPORT})
        NetworkManager::SharedInstance()->RegistryEndPoint(path, EPacketEncryption::E_ENCRYPTION_GZIP, {200, 500}, {});
    m_logListener = LogCallbackHandler::RegisterLogCallback(
        [self = Ref(this)](std::string_view message, std::string_view stackTrace, LogType type) {
            if (!self) return;
            // Loops over a copy, because a listener that adds another during the call would
            // otherwise invalidate the iteration.
            for (ExceptionListener* listener : std::vector(self->m_crashListeners)) {
                if (listener) listener->OnUnhandledException(message, stackTrace, type);
            }
        });
}

void ExceptionManager::OnDestroy() {
    Log::RemoveListener(m_logListener);
}

void ExceptionManager::AddMessage(const Json& message, bool fromServer, std::string_view command) {
    AddRecord(message, fromServer ? "server" : "client", command, fromServer ? "200" : "", false);
}

void ExceptionManager::AddCrashMessage(const Json& message) {
    AddRecord(message, "client", {}, "405", true);
}

void ExceptionManager::AddRecord(const Json& message, std::string_view type, std::string_view command,
                                 std::string_view code, bool crash) {
    // Redaction must come before the cut: a shortened text no longer parses, so its keys could not
    // be checked.
    Json data = Redact(message);
    // The limit is in bytes but the cut is in characters. A UTF-8 character takes at most 4 bytes,
    // so 2048 / 4 = 512 characters fit the limit before the dots. The data is then a text, no
    // longer an object.
    if (const std::string text = data.ToString(); text.size() > MAX_MESSAGE_BYTES)
        data = Strings::FirstCharacters(text, MAX_MESSAGE_BYTES / 4) + "...";
    Json body = Json::Object({{"data", data}});
    if (!command.empty()) body.Set("cmd", RedactAddress(command));

    Json record = Json::Object({{"timestamp", std::to_string(ServerManager::GetCurrentTimeMillis())},
                                {"service", "game"},
                                {"type", type},
                                {"body", body}});
    // Client messages that are not crashes pass an empty code and get no such member.
    if (!code.empty()) record.Set("code", code);
    m_trace.Add(record.Set("crash", crash));
    // Each call adds one record, so dropping the oldest one is enough to hold the limit.
    if (m_trace.size() > MAX_RECORDS) m_trace.RemoveAt(0);
}

void ExceptionManager::FlushToServer(int responseCode) {
    Send(SEND_REPORT, responseCode, m_trace);
}

void ExceptionManager::SendMemoryTraceInfoToServer(const Json& memoryTrace) {
    Send(SEND_MEMORY_REPORT, 200, memoryTrace);
}

}  // namespace game
