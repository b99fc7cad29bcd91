#pragma once

#include <filesystem>
#include <optional>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Operation.h"

namespace engine {

using HttpHeaders = OrderedMap<std::string, std::string>;

/// Why no whole reply came. A reply with an error status is not one of these.
enum class HttpError {
    None,
    BadUrl,
    NameResolution,
    ProxyResolution,
    Connection,
    Timeout,
    Tls,
    Protocol,
    TooLarge,
    Disk,
    Cancelled
};

struct HttpResponse {
    HttpError error = HttpError::None;
    /// Says what the error was. It never holds the address, which may carry a token.
    std::string message;
    /// 0 if no reply began.
    int status = 0;
    /// Of a header that came twice, the last.
    HttpHeaders headers;
    /// As announced, or -1.
    int64_t contentLength = -1;
    std::string body;

    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    /// Whatever the case of its name; empty if it is missing.
    std::string Header(std::string_view name) const;
};

struct HttpRequest {
    /// Only http and https. The certificates of https servers are verified.
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;

    /// Seconds for connecting, and for any silence after that.
    double timeout = 30;
    /// Seconds for the whole exchange; 0 is no limit, and below 0 no time at all: the request fails at once, timed out.
    double totalTimeout = 0;
    bool followRedirects = true;
    /// "host:port". If it is empty, the system's proxy serves for all but this machine.
    std::string proxy;
    /// Asks for the bytes from `rangeStart` on, up to and including `rangeEnd` if there is one.
    std::optional<int64_t> rangeStart;
    std::optional<int64_t> rangeEnd;

    /// A body that is kept in memory may have this many bytes.
    size_t maxBodySize = 64 << 20;
    /// The body of a successful reply goes to this file instead. The file is replaced only once all of it has come.
    std::filesystem::path downloadTo;
    /// Or piece by piece to this, on the fetching thread, along with the status and headers. False cancels.
    std::function<bool(const HttpResponse&, std::string_view piece)> onData;
};

/// A request under way. It is done when its response has been delivered, and has failed unless that is `ok`.
class HttpCall : public Operation {
public:
    /// Empty until it is done.
    const HttpResponse& response() const { return m_response; }
    /// Bytes of the body so far, and those announced or -1.
    int64_t receivedBytes() const;
    int64_t expectedBytes() const;
    /// The call ends on a later frame with `HttpError::Cancelled`, and its callback is not called.
    void Cancel();

private:
    friend class Http;
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    HttpResponse m_response;
};

/// HTTP. Every request fails at once while the Device has no network.
class Http {
public:
    /// Blocks, so it is for a Background job, and ends early if that is cancelled.
    static HttpResponse Fetch(const HttpRequest& request);
    /// Calls back on the main thread, on a later frame. The call goes on even if its handle is dropped.
    static std::shared_ptr<HttpCall> Send(HttpRequest request, Callback<const HttpResponse&> done = {});

    /// Sends what is addressed to `origin`, such as "http://example.org", to `replacement` instead. There is one such
    /// rule, and an empty origin ends it.
    static void Reroute(std::string origin, std::string replacement);

    /// For tests: every request first waits so many seconds by the engine's clock.
    static void SetLatency(double seconds);
    /// For tests: while silent, no server answers, and each request waits out its time-out by the engine's clock.
    static void SetSilent(bool silent);
    static bool IsSilent();
};

}  // namespace engine
