#pragma once
#include <ctime>
#include <optional>

// GameClock: the wall-clock seconds the game seeds its random numbers with. The desktop program's
// --seed fixes it, so a scripted run deals the same pieces every time.
class GameClock {
public:
    static std::time_t now();
    static void setFixed(std::optional<std::time_t> seconds);
};
