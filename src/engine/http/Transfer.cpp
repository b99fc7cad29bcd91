/*
 * Carries out one HTTP exchange with libcurl on the calling thread. Run sets the options, steps
 * the transfer until it ends or is no longer wanted, and then settles the download file. While
 * Perform steps, libcurl hands each piece of the body to OnBody, and Receive passes it to the
 * caller's function, the file or memory. Failures from all of these meet in Fail, whose first
 * entry decides the result and stops the loop. The shared state lets other threads follow the byte
 * counts and ask for an end.
 */
#include "engine/http/Transfer.h"

#include <curl/curl.h>

#include "engine/base/Background.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int CANCEL_CHECK_MILLISECONDS = 20;
/// Longer than any answer of a server on this machine.
constexpr double TURN_HELD_SECONDS = 2;
constexpr long MAX_REDIRECTS = 8;

HttpError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::BadUrl;
        case CURLE_COULDNT_RESOLVE_HOST: return HttpError::NameResolution;
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::ProxyResolution;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return HttpError::Connection;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_PEER_FAILED_VERIFICATION: return HttpError::Tls;
        // Also catches the write error that libcurl reports when OnBody refuses a piece. Fail has
        // kept the real cause by then, so this value does not show.
        default: return HttpError::Protocol;
    }
}

bool BreaksLine(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

class Transfer {
public:
    Transfer(const HttpRequest& request, TransferState& state) : m_request(request), m_state(state) {}

    HttpResponse Run() {
        Configure();
        if (!failed()) Perform();
        if (!m_request.downloadTo.empty()) FinishFile();
        return std::move(m_response);
    }

private:
    bool failed() const { return m_response.error != HttpError::None; }

    /// Keeps the first failure. Returns false, for the callers that must report one.
    bool Fail(HttpError error, std::string message) {
        if (!failed()) {
            m_response.error = error;
            m_response.message = std::move(message);
        }
        return false;
    }

    bool Check(const FileStatus& status) { return status || Fail(HttpError::Disk, status.message); }

    // The value goes through a variadic C function, which converts nothing: numbers must arrive as
    // long or curl_off_t, just as the option expects, hence 1L and long{...}. Strings may be
    // temporaries, since libcurl copies them, except for CURLOPT_POSTFIELDS.
    template <class T>
    void Set(CURLoption option, T value) {
        const CURLcode code = curl_easy_setopt(m_easy.get(), option, value);
        if (code != CURLE_OK) Fail(Classify(code), curl_easy_strerror(code));
    }

    void Configure() {
        Set(CURLOPT_URL, m_request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that began on https may not be redirected to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, m_request.url.starts_with("https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, long{m_request.followRedirects});
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // Keeps libcurl from using signals for its time-outs, which would disturb the other
        // threads of the process.
        Set(CURLOPT_NOSIGNAL, 1L);
        // In milliseconds: 1.5 seconds become 1500, and 0 sets no limit.
        Set(CURLOPT_TIMEOUT_MS, std::lround(m_request.totalTimeout * 1000));
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        // A start of 100 and an end of 199 ask for "100-199", which is 100 bytes, as both ends
        // count.
        if (m_request.rangeStart) {
            const std::string end = m_request.rangeEnd ? std::to_string(*m_request.rangeEnd) : "";
            Set(CURLOPT_RANGE, fmt::format("{}-{}", *m_request.rangeStart, end).c_str());
        }
        ConfigureProxy();
        ConfigureMethod();
        ConfigureHeaders();
    }

    void ConfigureProxy() {
        if (m_request.proxy.empty()) {
            const char* exempt = std::getenv("no_proxy");
            // Setting this option makes libcurl ignore the environment's own list, so that list is
            // added here to stay in force.
            Set(CURLOPT_NOPROXY, fmt::format("localhost,127.0.0.1,::1,{}", exempt ? exempt : "").c_str());
        } else {
            Set(CURLOPT_PROXY, m_request.proxy.c_str());
            Set(CURLOPT_NOPROXY, "");
        }
    }

    void ConfigureMethod() {
        const std::string& method = m_request.method;
        // A line break would end the request line early and turn the rest into headers. The
        // failure noted here keeps Run from starting the transfer.
        if (BreaksLine(method)) Fail(HttpError::Protocol, "The method holds a line break");
        // Tells libcurl to expect no body; with just the method's name changed, it would wait for
        // one that never comes.
        if (method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
        if (method == "GET") return;
        // The explicit size lets a body contain zero bytes. libcurl keeps the pointer set next
        // without copying, so the request must stay unchanged until the transfer ends.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
        Set(CURLOPT_POSTFIELDS, m_request.body.data());
        // The body options already made this a POST; this changes the name that is sent and leaves
        // the body handling alone.
        if (method != "POST") Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    void ConfigureHeaders() {
        const auto append = [this](const std::string& line) {
            m_headers.reset(curl_slist_append(m_headers.release(), line.c_str()));
        };
        append("Expect:");  // Saves a round trip before a large body.
        for (const auto& [name, value] : m_request.headers) {
            if (BreaksLine(name) || BreaksLine(value)) Fail(HttpError::Protocol, "A header holds a line break");
            // For libcurl "Name;" sends a header without a value, whereas "Name:" would remove the
            // header.
            append(value.empty() ? name + ";" : fmt::format("{}: {}", name, value));
        }
        Set(CURLOPT_HTTPHEADER, m_headers.get());
    }

    /// Steps through the transfer, so that a cancellation or a silence is noticed promptly.
    void Perform() {
        const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
        curl_multi_add_handle(multi.get(), m_easy.get());
        Clock::time_point turnStart = Clock::now();
        // The end of the whole exchange by the game's clock, which on a simulated clock is not the machine's.
        const double endsAt = Time::Real() + m_request.totalTimeout;
        for (int running = 1; running > 0 && StillWanted();) {
            const CURLMcode code = curl_multi_perform(multi.get(), &running);
            if (code != CURLM_OK) Fail(HttpError::Protocol, curl_multi_strerror(code));
            // Returns early when there is traffic, so the interval bounds just how late a
            // cancellation is noticed on a quiet connection.
            if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, CANCEL_CHECK_MILLISECONDS, nullptr);
            // On a simulated clock the frames wait while a job has its turn. A server that takes its time would stop
            // the game's clock, and with it every time-out of the game's own: a long transfer hands the turn back now
            // and then, for as long as it held it. Quick ones never do, so that runs still repeat. The turn held also
            // holds whatever kept this process from running, as on a busy machine; the exchange still ends by the
            // game's clock at its own time-out, rather than when the machine's has run that long.
            const double held = std::chrono::duration<double>(Clock::now() - turnStart).count();
            if (running > 0 && held > TURN_HELD_SECONDS && Background::TakesTurns()) {
                const double left = endsAt - Time::Real();
                // Held 3 seconds with 10 left, the job sleeps 3 and goes on. With 2 left, it
                // sleeps those 2 and ends as timed out.
                const bool runsOut = m_request.totalTimeout > 0 && held >= left;
                if (!Background::Sleep(runsOut ? std::max(left, 0.0) : held)) Fail(HttpError::Cancelled, "Cancelled");
                if (runsOut) Fail(HttpError::Timeout, "The server did not answer in time");
                turnStart = Clock::now();
            }
        }
        int queued = 0;
        // The result of the transfer arrives as a message, not from curl_multi_perform. After an
        // early end there may be none, and Fail already has the cause.
        if (const CURLMsg* end = curl_multi_info_read(multi.get(), &queued); end && end->data.result != CURLE_OK) {
            Fail(Classify(end->data.result), curl_easy_strerror(end->data.result));
        }
        // A reply without a body never reaches OnBody, so its status and headers are picked up
        // here.
        ReadHead();
        curl_multi_remove_handle(multi.get(), m_easy.get());
    }

    bool StillWanted() {
        if (m_state.cancelled || Background::Cancelled()) return Fail(HttpError::Cancelled, "Cancelled");
        curl_off_t sent = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
        const int64_t traffic = sent + m_state.received;
        // Any change in the bytes sent and received restarts the silence. The count starts when
        // the object is made, so connecting falls under the same limit.
        if (std::exchange(m_traffic, traffic) != traffic) m_lastTrafficAt = Clock::now();
        if (Clock::now() - m_lastTrafficAt > std::chrono::duration<double>(m_request.timeout)) {
            return Fail(HttpError::Timeout, "The server did not answer in time");
        }
        return !failed();
    }

    void ReadHead() {
        // Does its work once, at the first piece of the body or after the loop; the head is
        // complete by either time.
        if (m_response.status != 0) return;
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        m_response.status = static_cast<int>(status);
        m_state.expected = m_response.contentLength = length;
        // The -1 selects the last request, which leaves out the headers of redirects followed on
        // the way.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_easy.get(), CURLH_HEADER, -1, header));) {
            m_response.headers[header->name] = Strings::Trim(header->value);
        }
    }

    static size_t OnBody(char* bytes, size_t, size_t size, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        // An exception must not pass through the library.
        try {
            // Any count other than `size` makes libcurl abort the transfer.
            return self.Receive({bytes, size}) ? size : 0;
        } catch (const std::exception& error) {
            return self.Fail(HttpError::Cancelled, error.what());
        }
    }

    bool Receive(std::string_view piece) {
        ReadHead();
        m_state.received += std::ssize(piece);
        if (m_response.ok() && m_request.onData)
            return m_request.onData(m_response, piece) || Fail(HttpError::Cancelled, "Cancelled");
        // The body of an error reply skips the file and goes to memory below, where the caller can
        // read it and the size limit applies.
        if (m_response.ok() && !m_request.downloadTo.empty()) return Check(file().Write(piece));
        // Tested before appending: with a limit of 100 and 90 bytes held, a piece of 10 fits and
        // one of 11 fails.
        if (m_response.body.size() + piece.size() > m_request.maxBodySize)
            return Fail(HttpError::TooLarge, "The reply is too large");
        m_response.body += piece;
        return true;
    }

    Files::Path partialPath() const { return Files::Path(m_request.downloadTo) += ".partial"; }

    FileWriter& file() {
        // Opened on first use. For a successful reply with an empty body that is in FinishFile,
        // which thus still produces a file.
        if (!m_file) m_file.emplace(partialPath(), FileWriter::Mode::Truncate);
        return *m_file;
    }

    void FinishFile() {
        // The order matters: the data is synced and the file closed before the move, so the
        // target's name never refers to a half-written download. A failed step skips the rest and
        // leads to the deletion below.
        if (m_response.ok() && Check(file().Sync()) && Check(file().Close()))
            Check(Files::Move(partialPath(), m_request.downloadTo));
        if (m_file && failed()) Check(Files::Delete(partialPath()));
    }

    const HttpRequest& m_request;
    TransferState& m_state;
    HttpResponse m_response;
    // Declared before m_easy and so destroyed after it, because the handle refers to this list
    // without a copy.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), curl_easy_cleanup};
    std::optional<FileWriter> m_file;
    int64_t m_traffic = 0;
    Clock::time_point m_lastTrafficAt = Clock::now();
};

}  // namespace

HttpResponse RunTransfer(const HttpRequest& request, TransferState& state) {
    // A static local is initialised once, even if several threads arrive together, and later calls
    // see the same result.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return {.error = HttpError::Connection, .message = curl_easy_strerror(started)};
    return Transfer(request, state).Run();
}

}  // namespace engine
