// A reply of the game server as the network hands it over, in any of the codings an endpoint may use: decoding gives
// text or nothing, and what it gives is read as JSON, as every handler reads it.

#include "engine/base/Json.h"
#include "fuzz/Fuzz.h"
#include "game/net/transport/PacketEncryption.h"

namespace {

using namespace game;

constexpr int CODINGS = static_cast<int>(EPacketEncryption::E_ENCRYPTION_GZIP_AES) + 1;

void ReadReply(std::string_view bytes) {
    static const AESEncryptionVault vault(ServiceSettingValues()["applicationParole"]);
    if (bytes.empty()) return;
    const auto kind = static_cast<EPacketEncryption>(static_cast<uint8_t>(bytes.front()) % CODINGS);
    bytes.remove_prefix(1);
    // The user id decides the simple coding's key, and one that is no number turns it off.
    for (const char* user : {"100001", "not a number"}) {
        const PacketCodec codec{&vault, user};
        const std::string body = codec.Decrypt(bytes, kind);
        if (PacketCodec::IsHTMLEnclosed(bytes)) Require(body.empty(), "a web page is no reply");
        if (const Json reply = Json::Parse(body); reply.isObject()) reply.ToString();
    }
    // What the servers encrypt comes back whole.
    Require(vault.Decrypt(vault.Encrypt(bytes)) == bytes, "an encrypted reply decrypts to its text");
}

}  // namespace

FUZZER(ReadReply)
