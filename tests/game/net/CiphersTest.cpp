// The expected texts here were made with `openssl enc` and `md5sum`, from the secrets in ServiceSettings.yaml.

#include "game/GameFixture.h"
#include "game/china/platform/channel/RESP_verify.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/net/GameServerManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using enum EPacketEncryption;
using Ciphers = GameFixture;

// The encryption argument has two halves, the first for what is sent and the second for what is
// received. So E_ENCRYPTION_NONE_AES leaves "plain" untouched in Encrypt but makes Decrypt decode
// its text.
TEST_F(Ciphers, TheGameServersVaultAndSignatureMatchOtherTools) {
    GameServerManager::SharedInstance();
    const PacketCodec codec{NetworkManager::SharedInstance()->GetCryptoKey()};
    EXPECT_EQ(codec.Encrypt(R"({"coins":5})", E_ENCRYPTION_AES_NONE), "64Put5tYlDw77dtMLd3rBw==");
    EXPECT_EQ(codec.Decrypt("64Put5tYlDw77dtMLd3rBw==", E_ENCRYPTION_NONE_AES), R"({"coins":5})");
    EXPECT_EQ(codec.Encrypt("plain", E_ENCRYPTION_NONE_AES), "plain");
    // "AAAA" is only three bytes after base64, less than one AES block of 16, so it comes back as
    // it was given.
    EXPECT_EQ(codec.Decrypt("AAAA", E_ENCRYPTION_AES), "AAAA");
    EXPECT_EQ(codec.Decrypt(" <html></html>\n", E_ENCRYPTION_NONE), "");
    EXPECT_EQ(ServerManager::SharedInstance()->CreateSignature("uid=7&cmd=login", "tok", "{}"),
              "018724c27a8f15dc2355626374ab28d6");
}

// An ASCII unit is XORed with the user id plus its position: for id 0, 'A' (65) gives 65, 64, 67,
// 66, which reads "A@CB". An id of 36 acts as 5. The é and the 🐉 stay as they are but still take
// up one and two positions, so the last 'A' stands at position 4, and 65 ^ 4 is 'E'.
TEST(Scrambler, IsKeyedOnTheUserIdAndThePositionInUtf16) {
    const auto scramble = PacketCodec::SimpleStringEncrypt;
    EXPECT_EQ(scramble("AAAA", "0"), "A@CB");
    EXPECT_EQ(scramble("AA", "-1"), "^A");
    EXPECT_EQ(scramble("AA", "36"), scramble("AA", "5"));
    EXPECT_EQ(scramble("\té🐉A", "0"), "\té🐉E");
    EXPECT_EQ(scramble("\x7f\u0080", "1"), "~\u0080") << "the last unit scrambled is 127";
    EXPECT_EQ(scramble("AAAA", "nobody"), "AAAA");
}

// Both pieces are base64 of their own and end in a comma; their plain texts are joined to give the
// JSON. Text that was never encrypted yields a result that tests false.
TEST_F(Ciphers, ChinaRepliesAreDecryptedPieceByPiece) {
    EXPECT_EQ(GVA_Decrypt::decrypt("1jfSUdtcCZ9bsuRfaFbg+A==,NJUg3AphV8MLGRar/4+tWA==,"), R"({"time":5})");
    EXPECT_FALSE(GVA_Decrypt::decrypt(R"({"time":5})"));
    EXPECT_EQ(GVA_Decrypt::DeCompress(GVA_Decrypt::Compress("龙")), "龙");
}

TEST_F(Ciphers, OnlyTheSignedDataOfAnOrderReplyCounts) {
    const auto time = [](std::string text) {
        std::ranges::replace(text, '\'', '"');
        return RESP_verify::VerifiedOrderData(text)["time"].AsInt(-1);
    };
    EXPECT_EQ(time("{'data':{'time':5},'errcode':-1,'sig':'18819cc01220bb98'}"), 5);
    // Of two data members the first is the one signed and read, so the later 6 changes nothing.
    EXPECT_EQ(time("{'data':{'time':5},'errcode':-1,'data':{'time':6},'sig':'18819cc01220bb98'}"), 5);
    EXPECT_EQ(time("{'data':{'time':6},'errcode':-1,'sig':'18819cc01220bb98'}"), -1);
    // The same data and signature are refused once errcode stands first, so the order of the
    // members counts.
    EXPECT_EQ(time("{'errcode':-1,'data':{'time':5},'sig':'18819cc01220bb98'}"), -1);
    EXPECT_EQ(time("{'data':{'time':5},'errcode':8}"), -1);
}

TEST_F(Ciphers, APaymentReplyMustBeSignedAndBeForItsOwnRequest) {
    const auto passes = [](const std::string& path, std::string reply) {
        return RESP_verify::PaymentRespVerify("https://pay" + path, TestJson(std::move(reply)).ToString());
    };
    const std::string order = "{'errcode':-1,'data':{'cpOrderNumber':'o1','status':'paid','sig':'a15d04d0594c2472'}}";
    EXPECT_TRUE(passes("/queryorder/ch/dev/o1", order));
    // The reply is signed correctly but names order o1, while the address ends in o2.
    EXPECT_FALSE(passes("/queryorder/ch/dev/o2", order));
    EXPECT_TRUE(passes("/accamount/ch/dev", "{'errcode':-1,'data':{'uuid':'dev','sig':'2cef190807358da1'}}"));
    EXPECT_FALSE(
        passes("/accamount/ch/dev", "{'errcode':-1,'data':{'uuid':'dev','amount':9,'sig':'2cef190807358da1'}}"));
    EXPECT_FALSE(passes("/accamount/ch/dev", "{}"));
    // A reply with an error code passes without a signature, whereas the empty one above fails.
    // For restrictcheck even the empty one passes.
    EXPECT_TRUE(passes("/accamount/ch/dev", "{'errcode':8}"));
    EXPECT_TRUE(passes("/restrictcheck/ch/dev", "{}"));
}

TEST(Errors, FillInTheirDefaults) {
    EXPECT_EQ(TimeoutError().ToString(), "ZEKT.Server.TimeoutError - Timeout when connecting to server (UnknownError)");
    EXPECT_EQ(SyncError("", ErrorCodes::LogicError).ToString(), "ZEKT.Server.SyncError -  (LogicError)");
    EXPECT_EQ(Error("x", static_cast<ErrorCodes>(7)).ToString(), "ZEKT.Server.Error - x (7)");
    EXPECT_EQ(MaintenanceError().ToString(),
              "ZEKT.Server.MaintenanceError - Server maintenance in progress (MaintanenceError)");
    // Unset gives way to the code of the error's own type.
    EXPECT_EQ(ClientConnectionError("", ErrorCodes::Unset).code(), ErrorCodes::ClientConnectionError);
    EXPECT_EQ(UserAuthError().errorCode(), -1);
    const ServerInternalError internal({}, "E_LOGIC", ErrorCodes::LogicError, 41);
    EXPECT_EQ(internal.ToString(), "ZEKT.Server.ServerInternalError - Error occured on server (LogicError)");
    EXPECT_EQ(std::pair(internal.InternalName(), internal.errorCode()), std::pair(std::string("E_LOGIC"), 41));
}

}  // namespace
}  // namespace game
