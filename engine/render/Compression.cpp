/*
 * Decodes base64 text and inflates zlib or gzip data into byte vectors. The functions share no
 * state. Bad input gives an empty vector rather than partial output, which a caller can't tell
 * from valid input that decodes to nothing.
 */
#include "engine/render/Compression.h"

#include <zlib.h>

#include "engine/base/Log.h"

namespace engine {

std::vector<unsigned char> decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> out;
    // Four characters carry three bytes; skipped whitespace only makes this estimate too large.
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' ) break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        size_t v = alphabet.find(c);
        if (v == std::string::npos) return {};
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        // "TQ==" gives 19 and 16, so buffer is 1232 with 12 bits; shifting by 4 yields 77, the
        // letter M. The 4 bits left at the padding are dropped. Bits already written stay in
        // buffer, and the mask removes them.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

bool isGzip(const unsigned char* data, size_t size) { return size >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

std::vector<unsigned char> inflateMemory(const unsigned char* data, size_t size, size_t maxSize) {
    std::vector<unsigned char> out;
    if (!data || size == 0) return out;
    z_stream stream{};
    // 32 + MAX_WBITS: accept both zlib and gzip headers.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK) return out;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    unsigned char chunk[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            log("\n## ERROR::inflateMemory corrupt data (%d)", result);
            out.clear();
            break;
        }
        size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before appending, so the output never grows beyond maxSize, however far a small
        // input expands.
        if (out.size() + produced > maxSize) {
            log("\n## ERROR::inflateMemory data larger than %zu bytes", maxSize);
            out.clear();
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // The input is used up without an end mark and nothing more comes out, so the data was cut
        // short.
        if (result == Z_OK && produced == 0 && stream.avail_in == 0) {
            log("\n## ERROR::inflateMemory truncated data");
            out.clear();
            break;
        }
    }
    // The breaks above lead here too, so zlib's state is freed on failure as well.
    inflateEnd(&stream);
    return out;
}

}  // namespace engine
