/*
 * Draws random numbers from one shared mt19937, seeded from the device on first use and guarded by
 * a mutex.
 */
#include "engine/base/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {
std::mutex gMutex;

std::mt19937& generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

int32_t randomInt31() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Dropping one of the 32 bits keeps the result non-negative after the cast.
    return static_cast<int32_t>(generator()() >> 1);
}

double random01() {
    return randomInt31() * (1.0 / 2147483648.0);
}

void setRandomSeed(uint32_t seed) {
    std::lock_guard<std::mutex> lock(gMutex);
    generator().seed(seed);
}

}  // namespace engine
