// soak_driver: plays the desktop program headless for a while, as a restless player would, and
// reports what it met. Exit 0 when the time ran out with the game still answering and the
// program then ended cleanly, 3 when it ran out but the program's exit status was not 0, 1 when
// the tour stopped early.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
#include "tools/soak/SoakSession.h"
#include "tools/soak/SoakTour.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: soak_driver --program PATH --work-dir DIR --minutes M [--seed N] [--trace FILE]\n"
                         "                   [-- PROGRAM OPTIONS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string program, workDir, tracePath;
    double minutes = 0;
    unsigned seed = 1;
    std::vector<std::string> programArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            programArgs.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (a == "--program") program = value;
        else if (a == "--work-dir") workDir = value;
        else if (a == "--minutes") minutes = std::atof(value.c_str());
        else if (a == "--trace") tracePath = value;
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else return usage();
    }
    if (program.empty() || workDir.empty() || minutes <= 0) return usage();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    SoakSession session(program, programArgs, workDir);
    std::ofstream trace;
    if (!tracePath.empty()) trace.open(tracePath);
    SoakTour tour(session, seed, trace.is_open() ? &trace : nullptr);
    long looks = 0;
    while (Clock::now() < deadline && tour.step()) ++looks;
    const bool timeUp = Clock::now() >= deadline;
    const std::string why = !tour.failure().empty() ? tour.failure() : session.lastError();
    const int status = session.finish();

    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "soak: " << looks << " looks in " << wall / 60 << " min of wall time, " << session.gameSeconds() / 60
              << " min of game time; program exit " << status << '\n';
    tour.report(std::cout);
    if (!timeUp) std::cout << "soak: stopped early: " << why << '\n';
    if (!timeUp) return 1;
    return status == 0 ? 0 : 3;
}
