#pragma once

#include <string>
#include <vector>

// Localised texts carry printf-style placeholders ("%s", "%i", "%d", "%@",
// "%.0f"); they are never handed to printf. fillPlaceholders puts the given
// values in their place, in order: a missing value leaves an empty text, a
// surplus value is dropped, "%%" gives "%". A damaged string table therefore
// only shows a wrong text.
std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& values);

// The localised text of the key with its placeholders filled.
std::string localizedWith(const std::string& key, const std::vector<std::string>& values);
