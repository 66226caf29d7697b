#include "engine/scene/Random.h"

#include <cstdint>

std::mt19937 &Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(unsigned seed) {
    Generator().seed(seed);
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Plain modulo reduction of 32-bit draws: the same result on every standard library, unlike
    // uniform_int_distribution, so a seed replays the same choices on every platform.
    std::uint64_t draw = (static_cast<std::uint64_t>(Generator()()) << 32) | Generator()();
    return static_cast<std::size_t>(draw % count);
}
