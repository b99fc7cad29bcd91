// The plain types of the request queue.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/OrderedMap.h"

namespace game {

/// The parameters of an address, or headers. Their order is kept.
using UrlParams = OrderedMap<std::string, std::string>;

/// How an endpoint's bodies travel. Of two words, the first is the request's and the second the reply's. GZIP is plain.
enum class EPacketEncryption {
    E_ENCRYPTION_NONE,
    E_ENCRYPTION_SIMPLE,
    E_ENCRYPTION_AES,
    E_ENCRYPTION_GZIP,
    E_ENCRYPTION_NONE_SIMPLE,
    E_ENCRYPTION_NONE_AES,
    E_ENCRYPTION_NONE_GZIP,
    E_ENCRYPTION_SIMPLE_NONE,
    E_ENCRYPTION_SIMPLE_AES,
    E_ENCRYPTION_SIMPLE_GZIP,
    E_ENCRYPTION_AES_NONE,
    E_ENCRYPTION_AES_SIMPLE,
    E_ENCRYPTION_AES_GZIP,
    E_ENCRYPTION_GZIP_NONE,
    E_ENCRYPTION_GZIP_SIMPLE,
    E_ENCRYPTION_GZIP_AES,
};

/// The status with which a handler hears that its request was given up. The body is then "{}".
inline constexpr int HTTP_GIVEN_UP = 499;

/// An endpoint's reply handler. The body is decoded, and empty if there was none. The result counts only with
/// `HTTP_GIVEN_UP`: true keeps the request for when the server is back, false discards it and those behind it.
using OnResponse = Delegate<bool(const std::string& body, const std::string& url, int status)>;

/// One request to the game server.
struct Packet {
    /// 0 for none.
    int packetId = 0;
    std::string endPoint;
    /// With its query, which may hold a token.
    std::string url;
    /// Before encryption.
    std::string body;
    UrlParams headers;
};

/// Whether the download failed, the caller's key, and the bytes received.
using OnDownload = Callback<bool, const std::string&, int64_t>;

}  // namespace game
