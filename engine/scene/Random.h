// Random: the process-wide source of the game's random choices (which difference a hint shows).
// Unseeded it starts from the system's entropy; Seed makes every later choice repeatable, so a
// script run with --seed replays the same hints. Thread: main thread only.
#pragma once

#include <cstddef>
#include <random>

class Random {
public:
    // Restarts the sequence from `seed`.
    static void Seed(unsigned seed);
    // A whole number in [0, count); 0 when count is 0.
    static std::size_t Index(std::size_t count);

private:
    static std::mt19937 &Generator();
};
