/*
 * Simulated failures sit in a map keyed by operation and path, and FailureOf looks them up.
 * GetResponse asks it first, then passes the request on with a wrapped data callback that alters
 * each reply on its way to the caller.
 */
#include "game/assets/downloadables/MockDrivers.h"

namespace game::Downloadables {

void MockDriver::SetExceptionTypeToThrow(EExceptionType type) {
    // Fills only the ANY_PATH entries, so a type set for one path still wins. The lock is left to
    // the overload.
    for (const EnumEntry& op : EnumEntries<EOp>()) SetExceptionTypeToThrow(static_cast<EOp>(op.value), ANY_PATH, type);
}

void MockDriver::SetExceptionTypeToThrow(EOp op, const std::string& path, EExceptionType type) {
    const std::lock_guard lock(m_mutex);
    m_exceptions[{op, path}] = type;
}

void MockDriver::ClearAllExceptionTypeToThrow() {
    const std::lock_guard lock(m_mutex);
    m_exceptions.clear();
}

Error MockDriver::FailureOf(EOp op, const std::string& path) const {
    using enum Error::EType;
    // Indexed by EExceptionType, so the order must match: UriFormatException is 3 and gives
    // Network_Uri_Malformed.
    static constexpr std::array TYPES{None, Disk_UnauthorizedAccess, Disk_IOException, Network_Uri_Malformed};
    const std::lock_guard lock(m_mutex);
    auto found = m_exceptions.find({op, path});
    // ANY_PATH counts only where the exact path has no entry.
    if (found == m_exceptions.end()) found = m_exceptions.find({op, ANY_PATH});
    return found == m_exceptions.end() ? Error() : Error{TYPES.at(static_cast<size_t>(found->second)), "Simulated"};
}

Reachability MockNetworkDriver::CurrentNetworkReachability() const {
    return mockNetworkReachability.load().value_or(NetworkDriver::CurrentNetworkReachability());
}

Error MockNetworkDriver::GetResponse(const HttpRequest& request) const {
    if (const Error error = FailureOf(EOp::GetResponse, request.url)) return error;
    HttpRequest altered = request;
    // Holds request by reference, so it must not run after this method returns.
    altered.onData = [&](HttpResponse response, std::string_view piece) {
        response.contentLength = mockResponseContentLength.value_or(response.contentLength);
        response.status = mockResponseStatusCode.value_or(response.status);
        return request.onData(response, piece);
    };
    return NetworkDriver::GetResponse(altered);
}

}  // namespace game::Downloadables
