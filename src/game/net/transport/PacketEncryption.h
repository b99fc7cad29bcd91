#pragma once

#include "game/net/transport/Packets.h"

namespace game {

/// AES whose key and vector both come from one pass phrase. What it encrypts is Base64 text.
class AESEncryptionVault {
public:
    explicit AESEncryptionVault(std::string_view pass);

    std::string Encrypt(std::string_view text) const;
    /// A text that does not decrypt comes back as it is.
    std::string Decrypt(std::string_view text) const;

private:
    std::string m_key;
};

/// Encodes the bodies of requests and decodes those of replies. Both throw if they need the vault and there is none.
struct PacketCodec {
    const AESEncryptionVault* vault = nullptr;
    std::string userId;

    std::string Encrypt(std::string_view body, EPacketEncryption kind) const;
    /// Empty for an HTML page.
    std::string Decrypt(std::string_view body, EPacketEncryption kind) const;

    static bool EncryptsRequestWithAes(EPacketEncryption kind);
    /// Whether it is a page from a proxy or a web server rather than a reply.
    static bool IsHTMLEnclosed(std::string_view text);
    /// Its own inverse. Changes nothing unless the user id is a number.
    static std::string SimpleStringEncrypt(std::string_view text, std::string_view userId);
};

}  // namespace game
