#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/devtools/logging/LogCallbackHandler.h"

namespace game {

class ExceptionListener : public Trackable {
public:
    /// Hears every message that the main thread logs, of any level.
    virtual void OnUnhandledException(std::string_view message, std::string_view stackTrace, LogType type) {}
};

/// Failure reporting. It passes the log on to the crash listeners, and keeps a short trace of the latest traffic for
/// the server to ask for. Tokens and signatures never enter the trace.
class ExceptionManager : public Component {
    CLASS(ExceptionManager, Component)

public:
    static constexpr std::string_view SEND_REPORT = "/api/report/send";
    static constexpr std::string_view SEND_MEMORY_REPORT = "/api/memprint/send";
    static constexpr size_t MAX_RECORDS = 64;
    static constexpr size_t MAX_MESSAGE_BYTES = 2048;

    static Ptr<ExceptionManager> SharedInstance();

    void AddCrashDelegate(ExceptionListener* listener) { m_crashListeners.emplace_back(listener); }

    /// `command` is a command's name or a request's address.
    void AddMessage(const Json& message, bool fromServer, std::string_view command = {});
    void AddCrashMessage(const Json& message);
    const Json& trace() const { return m_trace; }
    /// Sends the trace, and keeps it.
    void FlushToServer(int responseCode);
    void CleanMemoryTrace() { m_trace = Json::Array(); }
    void SendMemoryTraceInfoToServer(const Json& memoryTrace);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void AddRecord(const Json& message, std::string_view type, std::string_view command, std::string_view code,
                   bool crash);

    std::vector<Ref<ExceptionListener>> m_crashListeners;
    Json m_trace = Json::Array();
    int m_logListener = 0;
};

}  // namespace game
