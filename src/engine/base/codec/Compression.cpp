/*
 * Packs and unpacks bytes in memory, as gzip through zlib or as raw LZF. Packing sizes its buffer
 * for the worst case beforehand; unpacking cannot know the size, so it grows its output and stops
 * at the limit.
 */
#include "engine/base/codec/Compression.h"

#define ZLIB_CONST
#include <lzf.h>
#include <zlib.h>

#include "engine/base/codec/RawBytes.h"

namespace engine::Compression {
namespace {

/// How zlib is asked for the gzip wrapping.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream{.next_in = RawBytes(bytes), .avail_in = static_cast<uInt>(IntSize(bytes))};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    // Created only after the setup succeeded, so zlib's state is released on every way out,
    // exceptions included.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanUp(&stream, deflateEnd);
    // With this much room, a single deflate call can finish the stream.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = RawBytes(packed);
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    packed.resize(stream.total_out);
    return packed;
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t limit) {
    z_stream stream{.next_in = RawBytes(bytes), .avail_in = static_cast<uInt>(IntSize(bytes))};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&stream, inflateEnd);
    std::string result, piece(32768, '\0');
    for (int state = Z_OK; state != Z_STREAM_END;) {
        stream.next_out = RawBytes(piece);
        stream.avail_out = static_cast<uInt>(piece.size());
        state = inflate(&stream, Z_NO_FLUSH);
        // Input that ends early lands here too, as inflate then reports that it can make no
        // progress. The limit is checked before the piece is appended.
        if ((state != Z_OK && state != Z_STREAM_END) || stream.total_out > limit) return std::nullopt;
        // The last piece is usually only partly filled.
        result.append(piece, 0, piece.size() - stream.avail_out);
    }
    return result;
}

std::string CompressLzf(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Bytes that do not compress grow by one in 32.
    std::string packed(bytes.size() + bytes.size() / 16 + 64, '\0');
    packed.resize(lzf_compress(bytes.data(), IntSize(bytes), packed.data(), static_cast<unsigned>(packed.size())));
    return packed;
}

std::optional<std::string> DecompressLzf(std::string_view bytes, size_t limit) {
    if (bytes.empty()) return "";
    // The stream does not tell its size, so the room doubles until it is enough.
    for (size_t room = bytes.size() * 4;; room *= 2) {
        std::string result(std::min(room, limit), '\0');
        // Failure returns 0, which leaves the result empty.
        result.resize(lzf_decompress(bytes.data(), IntSize(bytes), result.data(), IntSize(result)));
        if (!result.empty()) return result;
        // Only E2BIG means too little room. With 100 bytes and a limit of 1000, it tries 400, 800
        // and 1000, then gives up.
        if (errno != E2BIG || room >= limit) return std::nullopt;
    }
}

}  // namespace engine::Compression
