#pragma once

#include <cstdint>

namespace engine {

// A random integer in [0, 2^31).
int32_t randomInt31();
// Uniform in [0, 1): randomInt31() x 2^-31.
double random01();
void setRandomSeed(uint32_t seed);

}  // namespace engine
