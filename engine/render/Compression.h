#pragma once

#include <string>
#include <vector>

namespace engine {

// Standard base64 (white space ignored); empty on a bad character.
std::vector<unsigned char> decodeBase64(const std::string& text);

// Inflates gzip or zlib data (told apart by its header). Empty (logged) when
// the data is corrupt or would exceed maxSize bytes.
std::vector<unsigned char> inflateMemory(const unsigned char* data, size_t size, size_t maxSize);

bool isGzip(const unsigned char* data, size_t size);

}  // namespace engine
