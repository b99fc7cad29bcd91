/*
 * Holds the digests, cipher, Base64, compression and archives to known answers, to round trips and
 * to input they must refuse. Decoders answer with an optional value, so damaged input shows as an
 * empty result and not as wrong bytes. Random bytes from one helper serve as data that hardly
 * compresses.
 */
#include "engine/base/Random.h"
#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Digest.h"
#include "engine/base/codec/Zip.h"

namespace engine {
namespace {

std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(Random::Bits());
    return bytes;
}

TEST(Codec, DigestsMatchThePublishedExamples) {
    EXPECT_EQ(Digest::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_THAT(Digest::Sha256Hex("abc"), testing::StartsWith("ba7816bf8f01cfea"));
    // The second argument carries the sum so far, so "ab" and then "c" must give the sum of "abc".
    EXPECT_EQ(Digest::Crc32("c", Digest::Crc32("ab")), 0x352441C2u);
    EXPECT_EQ(Hex::Encode(Digest::Pbkdf2Sha1("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
}

TEST(Codec, AesMatchesThePublishedExampleAndRefusesDamage) {
    const std::string key = *Hex::Decode("2B7E151628AED2A6ABF7158809CF4F3C");
    const std::string iv = *Hex::Decode("000102030405060708090a0b0c0d0e0f");
    const std::string plain = *Hex::Decode("6bc1bee22e409f96e93d7e117393172a");
    const std::string secret = Cipher::EncryptAes(plain, key, iv);
    EXPECT_THAT(Hex::Encode(secret), testing::StartsWith("766e1d2344cee6c9f973e46b917fd80f"));
    EXPECT_EQ(Cipher::DecryptAes(secret, key, iv), plain);
    // Without its first byte the secret is no whole number of 16-byte blocks.
    EXPECT_FALSE(Cipher::DecryptAes(secret.substr(1), key, iv));
    EXPECT_FALSE(Cipher::DecryptAes(secret, iv, iv));
}

TEST(Codec, Base64TakesEveryLengthAndNoNonsense) {
    EXPECT_EQ(Base64::Encode("fooba"), "Zm9vYmE=");
    // Sizes 0 to 4 meet each remainder by three, and so each amount of padding; the line break at
    // the end is allowed for.
    for (size_t size = 0; size < 5; ++size) {
        const std::string bytes = Noise(size);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes) + "\n"), bytes);
    }
    for (const char* bad : {"Zm9", "Zm!v", "Z===", "Zm=v"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(Codec, CompressionGoesBothWaysWithinALimit) {
    const std::string zeros(1 << 20, '\0');
    for (const std::string& bytes : {std::string(), std::string("a"), Noise(100'000), zeros}) {
        // Compared inside EXPECT_TRUE, so that a failure does not print a megabyte.
        EXPECT_TRUE(Compression::Gunzip(Compression::Gzip(bytes)) == bytes);
        EXPECT_TRUE(Compression::DecompressLzf(Compression::CompressLzf(bytes)) == bytes);
    }
    // One byte under the true size is enough to refuse, so the limit is exact on this side.
    EXPECT_FALSE(Compression::Gunzip(Compression::Gzip(zeros), zeros.size() - 1));
    EXPECT_FALSE(Compression::Gunzip(Compression::Gzip(zeros).substr(0, 100)));
    EXPECT_FALSE(Compression::DecompressLzf(Compression::CompressLzf(zeros), zeros.size() - 1));
    EXPECT_FALSE(Compression::DecompressLzf("\xE0\xFF\xFF"));
}

TEST(Codec, ArchivesRefuseDamageBombsAndEscapingNames) {
    const std::vector<ZipEntry> entries = {{"rules/a.xml", Noise(600)}, {"empty", ""}, {"b", std::string(600, 'b')}};
    std::string archive = Zip::Pack(entries);
    EXPECT_EQ(Zip::Unpack(archive), entries);
    // Neither 600-byte entry passes 1000 by itself; their sum of 1200 does, so the limit is on the
    // whole archive.
    EXPECT_FALSE(Zip::Unpack(archive, "", 1000));
    // Byte 300 lies within the 600 bytes of noise of the first entry, so its contents are damaged
    // while the archive's structure stays whole.
    archive[300] ^= 1;
    EXPECT_FALSE(Zip::Unpack(archive));
    EXPECT_FALSE(Zip::Unpack("not an archive"));
    // Packing accepts these names; it is unpacking that refuses them. The last goes down one
    // folder and up two, which ends outside.
    for (const char* name : {"../a", "/a", "a/../../b"}) EXPECT_FALSE(Zip::Unpack(Zip::Pack({{{name, "x"}}}))) << name;
}

}  // namespace
}  // namespace engine
