/*
 * Owns a byte vector and hands out read-only views of it; a file of zero bytes and a failed read
 * look the same here.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A whole-file byte buffer. Empty means "nothing read".
class Data {
public:
    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)) {}
    Data(const unsigned char* bytes, size_t size) : _bytes(bytes, bytes + size) {}

    // Null whenever isNull is true, whatever data() would give for an empty vector.
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }
    const std::vector<unsigned char>& getVector() const { return _bytes; }
    void clear() { _bytes.clear(); }

    bool operator==(const Data& other) const { return _bytes == other._bytes; }

private:
    std::vector<unsigned char> _bytes;
};

}  // namespace engine
