#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Property lists (XML or binary) to and from Value trees.
//
// Reading: dict -> MAP, array -> VECTOR, string -> STRING, integer ->
// INTEGER (one outside the int range -> DOUBLE, so it is not wrapped),
// real -> FLOAT, true/false -> BOOLEAN, date -> DOUBLE seconds since 1970,
// data -> STRING holding the raw bytes.
// Reals read as FLOAT because settings are stored as floats and the
// settings code keeps a stored float a float (a double would turn into
// text there); reading them back must give the kind that was written.
//
// Writing: FLOAT and DOUBLE -> real (a float through its shortest decimal
// form, so 0.1f is written as 0.1), a STRING that is not valid UTF-8 ->
// data, NONE -> skipped.
namespace plist {

// The root of the list, or a null Value when the bytes are not a plist.
Value parse(const char* bytes, size_t size);

// XML text of the value (a MAP or VECTOR root); empty for other kinds.
std::string toXml(const Value& root);
// Binary form of the value; empty for other kinds.
std::string toBinary(const Value& root);

}  // namespace plist
}  // namespace engine
