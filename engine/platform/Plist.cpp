/*
 * Converts between property list bytes and Value trees through libplist. Reading runs from parse
 * to toValue, which picks a converter by node type and recurses through dictValue and arrayValue.
 * Writing runs from toXml or toBinary through rootNode to toNode, which builds a libplist tree
 * that is then serialized. Text and trees that the library allocates are copied into strings or
 * Values and then released here. Both directions count depth from 0 at the root and check it
 * against the same limit.
 */
#include "engine/platform/Plist.h"

#include <plist/plist.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace engine::plist {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the epoch of plist dates.
constexpr double kPlistEpochOffset = 978307200.0;
// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 256;

// Lets unique_ptr own a libplist tree. plist_free releases the children along with the node, so
// only roots are wrapped, never a node that sits inside another.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Declared ahead because the container converters and toValue call each other.
Value toValue(plist_t node, int depth);

Value integerValue(plist_t node) {
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    // libplist keeps signed integers as their two's complement.
    const auto number = static_cast<int64_t>(raw);
    // All 64 bits set become -1 and stay an int, while 3000000000 is above 2147483647 and becomes
    // the double 3000000000.0.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Value(static_cast<double>(number));
    return Value(static_cast<int>(number));
}

Value stringValue(plist_t node) {
    // Read through the pointer: the copying getter aborts on a NUL byte inside
    // the text. The text ends at such a byte, as keys and binary lists do.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    // strnlen stops at the first NUL but never reads past length: the five bytes "ab\0cd" give
    // "ab". The pointer belongs to the node, so it is not freed here, unlike the copies in
    // keyValue and dataValue.
    return Value(text ? std::string(text, strnlen(text, static_cast<size_t>(length))) : std::string());
}

Value keyValue(plist_t node) {
    char* text = nullptr;
    plist_get_key_val(node, &text);
    std::string result = text ? text : "";
    std::free(text);
    return Value(std::move(result));
}

Value dataValue(plist_t node) {
    char* bytes = nullptr;
    uint64_t length = 0;
    plist_get_data_val(node, &bytes, &length);
    // Built with an explicit length, so zero bytes inside the data are kept.
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    std::free(bytes);
    return Value(std::move(result));
}

Value dictValue(plist_t node, int depth) {
    ValueMap map;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        // A null item marks the end of the dictionary; the iterator has no separate end test.
        if (!item) {
            std::free(key);
            break;
        }
        // A repeated key keeps its last value. A child that toValue can't convert is stored as a
        // null Value, so its key still exists in the map.
        if (key) map[key] = toValue(item, depth + 1);
        std::free(key);
    }
    // The iterator is a plain heap block that the caller has to free.
    std::free(it);
    return Value(std::move(map));
}

Value arrayValue(plist_t node, int depth) {
    ValueVector vector;
    const uint32_t count = plist_array_get_size(node);
    vector.reserve(count);
    // Unconvertible elements become null Values instead of being dropped, so the indexes match the
    // source list.
    for (uint32_t i = 0; i < count; ++i) vector.push_back(toValue(plist_array_get_item(node, i), depth + 1));
    return Value(std::move(vector));
}

Value toValue(plist_t node, int depth) {
    // Depth 256 is still converted and 257 becomes a null Value. Only the branch that is too deep
    // is lost; its siblings are read as usual.
    if (!node || depth > kMaxDepth) return Value();
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: return dictValue(node, depth);
        case PLIST_ARRAY: return arrayValue(node, depth);
        case PLIST_STRING: return stringValue(node);
        case PLIST_KEY: return keyValue(node);
        case PLIST_UINT: return integerValue(node);
        case PLIST_REAL: {
            double real = 0;
            plist_get_real_val(node, &real);
            return Value(static_cast<float>(real));
        }
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return Value(flag != 0);
        }
        case PLIST_DATE: {
            int32_t seconds = 0, micro = 0;
            plist_get_date_val(node, &seconds, &micro);
            // The library counts from 2001 with the microseconds apart: seconds 0 and micro 500000
            // give 978307200.5.
            return Value(kPlistEpochOffset + seconds + micro / 1e6);
        }
        case PLIST_DATA: return dataValue(node);
        default: return Value();
    }
}

// Decides whether toNode may store a string as plist text. It decodes one code point at a time:
// the lead byte tells how many continuation bytes follow and gives the top bits of the code.
bool isValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) { ++i; continue; }
        if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; }
        else return false;
        // The last continuation byte must exist before the loop reads it. In a text of 3 bytes, a
        // lead at index 1 that needs 2 more gives 1 + 2 = 3, which is refused.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses codes written with more bytes than they need (C0 80 decodes to 0, below the
        // minimum 0x80 for two bytes), codes past the Unicode range and UTF-16 surrogates.
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The float as the double of its shortest decimal text.
double floatAsDouble(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the NUL that strtod needs. A
    // plain cast of 0.1f would give 0.10000000149..., while the text "0.1" gives the double 0.1.
    auto [end, error] = std::to_chars(text, text + sizeof(text) - 1, value);
    if (error != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

plist_t toNode(const Value& value, int depth) {
    if (depth > kMaxDepth) return nullptr;
    switch (value.getType()) {
        case Value::Type::BOOLEAN: return plist_new_bool(value.asBool() ? 1 : 0);
        // Widened as signed first, so -1 becomes all 64 bits set, which integerValue turns back
        // into -1.
        case Value::Type::INTEGER: return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(value.asInt())));
        case Value::Type::FLOAT: return plist_new_real(floatAsDouble(value.asFloat()));
        case Value::Type::DOUBLE: return plist_new_real(value.asDouble());
        case Value::Type::STRING: {
            const std::string text = value.asString();
            // A NUL is valid UTF-8, but c_str() would cut the text there, so such strings go out
            // as data. Data reads back as a STRING, so the kind survives the round trip.
            if (isValidUtf8(text) && text.find('\0') == std::string::npos) return plist_new_string(text.c_str());
            return plist_new_data(text.data(), text.size());
        }
        case Value::Type::VECTOR: {
            plist_t array = plist_new_array();
            // The array takes ownership of each appended child. A null child is skipped and later
            // elements move down: 1, NONE, 2 is written as 1, 2.
            for (const Value& item : value.asValueVector())
                if (plist_t child = toNode(item, depth + 1)) plist_array_append_item(array, child);
            return array;
        }
        case Value::Type::MAP: {
            plist_t dict = plist_new_dict();
            // The dictionary owns its children too; an entry whose value gives no node loses its
            // key as well.
            for (const auto& [key, item] : value.asValueMap())
                if (plist_t child = toNode(item, depth + 1)) plist_dict_set_item(dict, key.c_str(), child);
            return dict;
        }
        default: return nullptr;
    }
}

PlistPtr rootNode(const Value& root) {
    // A scalar root yields no node, which makes toXml and toBinary return an empty string.
    if (root.getType() != Value::Type::MAP && root.getType() != Value::Type::VECTOR) return nullptr;
    return PlistPtr(toNode(root, 0));
}

}  // namespace

namespace {

// A binary list, read again from its XML form: a key holding U+0000 would
// make the library's key getter abort, and its XML reader ends such a key there.
plist_t throughXml(plist_t binaryRoot) {
    // Returns a new tree that the caller must own, or null when either conversion fails. The tree
    // passed in still belongs to its owner.
    char* text = nullptr;
    uint32_t length = 0;
    plist_to_xml(binaryRoot, &text, &length);
    plist_t root = nullptr;
    if (text) plist_from_xml(text, length, &root);
    plist_to_xml_free(text);
    return root;
}

}  // namespace

Value parse(const char* bytes, size_t size) {
    // The library takes 32-bit lengths, so a larger size is refused before the casts below could
    // cut it.
    if (!bytes || size == 0 || size > std::numeric_limits<uint32_t>::max()) return Value();
    plist_t root = nullptr;
    plist_from_memory(bytes, static_cast<uint32_t>(size), &root);
    if (root && plist_is_binary(bytes, static_cast<uint32_t>(size))) {
        // Owns the first tree until the block ends, while root moves on to the reread one. Each
        // tree thus has one owner and is freed once.
        PlistPtr binary(root);
        root = throughXml(root);
    }
    PlistPtr owner(root);
    // toValue copies everything, so the tree can go on return. A failed read leaves root null,
    // which gives a null Value.
    return toValue(root, 0);
}

std::string toXml(const Value& root) {
    PlistPtr node = rootNode(root);
    if (!node) return {};
    char* text = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(node.get()), &text, &length);
    std::string result(text ? text : "", text ? length : 0);
    plist_to_xml_free(text);
    return result;
}

std::string toBinary(const Value& root) {
    PlistPtr node = rootNode(root);
    if (!node) return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(node.get()), &bytes, &length);
    // The length is needed because binary lists contain zero bytes.
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    plist_to_bin_free(bytes);
    return result;
}

}  // namespace engine::plist
