/*
 * Runs HTTP requests, either blocking in `Fetch` or in the background through `Send`. Both go
 * through `Exchange`, which checks the network and time limits, plays out any simulated delay,
 * reroutes the URL and then runs the transfer. The settings for delay, silence and rerouting are
 * shared by all requests, hence the atomics and the mutex. Cancelling sets a flag that the
 * fetching thread looks at.
 */
#include "engine/http/Http.h"

#include "engine/base/Background.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/http/Transfer.h"

namespace engine {
namespace {

std::atomic<bool> s_silent = false;
std::atomic<double> s_latency = 0;

std::mutex s_rerouteMutex;
std::string s_reroutedOrigin;
std::string s_replacementOrigin;

std::string Rerouted(const std::string& url) {
    const std::lock_guard lock(s_rerouteMutex);
    if (s_reroutedOrigin.empty()) return url;
    // An origin given without a port also matches URLs that spell out port 80.
    for (const char* defaultPort : {"", ":80"}) {
        const std::string origin = s_reroutedOrigin + defaultPort;
        // The slash keeps a longer host name with the same beginning from matching. Only the
        // origin is exchanged; path and query stay.
        if (url.starts_with(origin + "/")) return s_replacementOrigin + url.substr(origin.size());
    }
    return url;
}

/// False if the request is cancelled meanwhile.
bool Wait(double seconds, const TransferState& state) {
    constexpr double CANCEL_CHECK_SECONDS = 0.05;
    for (const double end = Time::Real() + seconds; Time::Real() < end;) {
        // Short naps let a cancel be noticed soon: 0.12 seconds are slept as about 0.05, 0.05 and
        // 0.02. A `Sleep` that returns false ends the wait in the same way.
        if (state.cancelled || !Background::Sleep(std::min(CANCEL_CHECK_SECONDS, end - Time::Real()))) return false;
    }
    return true;
}

HttpResponse Exchange(HttpRequest request, TransferState& state) {
    if (Device::reachability() == Reachability::None)
        return {.error = HttpError::Connection, .message = "There is no network"};
    if (request.totalTimeout < 0) return {.error = HttpError::Timeout, .message = "No time was left for the exchange"};

    // A total of 0 sets no limit of its own: a timeout of 30 with a total of 10 gives 10, with a
    // total of 0 it gives 30.
    const double limit = request.totalTimeout > 0 ? std::min(request.timeout, request.totalTimeout) : request.timeout;
    // With a limit of 10, a latency of 2 waits 2 and goes on to the transfer; one of 20 is cut to
    // 10 and ends as a timeout below.
    const double wait = s_silent ? limit : std::min<double>(s_latency, limit);
    if (wait > 0 && !Wait(wait, state)) return {.error = HttpError::Cancelled, .message = "Cancelled"};
    // The exact comparison holds because `std::min` returns one of its operands unchanged.
    if (wait > 0 && wait == limit) return {.error = HttpError::Timeout, .message = "The server did not answer in time"};

    request.url = Rerouted(request.url);
    return RunTransfer(request, state);
}

std::string FailureOf(const HttpResponse& response) {
    if (response.ok()) return {};
    return response.error != HttpError::None ? response.message : fmt::format("HTTP status {}", response.status);
}

}  // namespace

/// What the main thread and the fetching thread both reach.
struct HttpCall::Shared : TransferState {
    // Has no lock: the background work writes it, and only the delivery afterwards reads it.
    HttpResponse response;
};

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins. An absent header and an empty one both give an empty string.
        if (Strings::EqualsIgnoringCase(key, name)) return value;
    }
    return {};
}

int64_t HttpCall::receivedBytes() const {
    return m_shared->received;
}

int64_t HttpCall::expectedBytes() const {
    return m_shared->expected;
}

void HttpCall::Cancel() {
    m_shared->cancelled = true;
}

HttpResponse Http::Fetch(const HttpRequest& request) {
    // Nobody else can reach this state, so a blocking fetch has no `Cancel`.
    TransferState state;
    return Exchange(request, state);
}

std::shared_ptr<HttpCall> Http::Send(HttpRequest request, Callback<const HttpResponse&> done) {
    auto call = std::make_shared<HttpCall>();
    const auto shared = call->m_shared = std::make_shared<HttpCall::Shared>();
    // Holding the call here keeps it alive until delivery, even if the caller drops it.
    const auto deliver = [call, shared, done = std::move(done)] {
        // A cancel that comes after the answer but before delivery still discards the answer.
        call->m_response = shared->cancelled ? HttpResponse{.error = HttpError::Cancelled, .message = "Cancelled"}
                                             : std::move(shared->response);
        call->Finish(FailureOf(call->m_response));
        // The call is finished before `done` runs. The flag is read again, so a cancel made during
        // `Finish` also holds `done` back.
        if (!shared->cancelled) done(call->m_response);
    };
    Background::Run([shared, request = std::move(request)] { shared->response = Exchange(request, *shared); }, deliver);
    return call;
}

// An empty origin turns rerouting off.
void Http::Reroute(std::string origin, std::string replacement) {
    const std::lock_guard lock(s_rerouteMutex);
    s_reroutedOrigin = std::move(origin);
    s_replacementOrigin = std::move(replacement);
}

void Http::SetLatency(double seconds) {
    s_latency = seconds;
}

void Http::SetSilent(bool silent) {
    s_silent = silent;
}

bool Http::IsSilent() {
    return s_silent;
}

}  // namespace engine
