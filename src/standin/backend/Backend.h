#pragma once

#include "standin/backend/Secrets.h"
#include "standin/backend/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

struct Reply;

/// All of the operator's servers as one HTTP server in this process, on a free port of the loopback address.
class Backend {
public:
    struct Options {
        /// For what it remembers.
        Files::Path folder;
        std::vector<Files::Path> dataFolders;
        Secrets secrets;
        /// Whether the live events of `routes/Calendar.cpp` are on where the schedule puts nothing else.
        bool calendar = true;
    };

    /// How it misbehaves. On a simulated clock the game stands still while a request is on the wire, so Slow and Silent
    /// are for a real one; see `Http::SetLatency` and `Http::SetSilent`.
    struct Fault {
        enum class Kind {
            None,
            Refused,         ///< Nothing listens.
            Silent,          ///< No answer comes.
            Slow,            ///< The answer comes after `seconds`.
            Status,          ///< Answers with `status` and `body`.
            CutOff,          ///< Does the work, and hangs up in the middle of the answer.
            Html,            ///< A web page with status 200.
            WrongSignature,  ///< Does the work, and the answer is tampered with on its way.
            Huge,
            Drip,  ///< Does the work, and sends the answer a byte at a time, one every `seconds`.
        };

        Kind kind = Kind::None;
        /// Only for addresses that contain this; Refused is for all.
        std::string only;
        int status = 500;
        std::string body;
        double seconds = 0;
        /// Only for the game server's batches of actions that hold one of this name, such as "transaction": they all go
        /// to the one address, and only the body tells them apart.
        std::string action;
    };

    /// Throws if it cannot listen.
    explicit Backend(Options options);
    /// Requests under way are cut off.
    ~Backend();

    /// The one that is running, or none. Main thread only.
    static Backend* current();

    /// "http://127.0.0.1:PORT"
    std::string url() const;
    void SetFault(Fault fault);
    /// How many of the latest requests had an address that contains the text.
    int CountRequests(std::string_view containing) const;
    /// Runs `work` between two requests. False if its changes could not be written.
    bool WithStore(const std::function<void(Store&)>& work);
    /// Turns the standing calendar of live events on or off.
    void SetCalendar(bool on) { m_calendar = on; }
    bool calendar() const { return m_calendar; }

private:
    void Listen();
    void StopListening();
    /// While nothing listens, the port stays this process's, so that the servers come back where the game looks.
    void HoldPort();
    void ReleasePort();
    void Serve(const httplib::Request& request, httplib::Response& response);
    /// Counts the request, waits if the fault says so, and returns the fault that applies to it.
    Fault Admit(const httplib::Request& request);
    Reply Answer(const httplib::Request& request);

    const Options m_options;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
    int m_portHolder = -1;

    std::atomic<bool> m_calendar;
    std::mutex m_storeMutex;
    Store m_store;

    mutable std::mutex m_faultMutex;
    std::condition_variable m_faultChanged;
    Fault m_fault;
    int m_faultNumber = 0;
    std::deque<std::string> m_addresses;
};

}  // namespace standin
