/*
 * Draws the curve in layers, later ones covering earlier ones: grid and labels, the floor and
 * axes, mean moves, win rate, then tutorial marks. Small helpers turn stages, rates and moves into
 * pixels of one shared plot area.
 */
#include "tools/levelgen/CurvePlot.h"

#include "tools/levelgen/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tess::levelgen {

PngImage plotCurve(const std::vector<StageStats>& stats)
{
    constexpr int kLeft = 70, kRight = 70, kTop = 40, kBottom = 50, kPlotW = 1000, kPlotH = 400;
    PngImage img(kLeft + kPlotW + kRight, kTop + kPlotH + kBottom, {255, 255, 255});
    const Rgb axis{60, 60, 60}, grid{225, 225, 225}, blue{30, 90, 200}, orange{230, 130, 20}, red{200, 40, 40};
    // Counts entries, yet serves as the last stage number, so the stats must cover stages 1 to n.
    // At least 1, for empty stats.
    const int n = std::max<int>(1, static_cast<int>(stats.size()));
    double maxMoves = 10;
    for (const StageStats& s : stats) maxMoves = std::max(maxMoves, s.meanMoves);
    // Rounded up to a multiple of ten, so the eleven right-hand labels are whole: 43.2 becomes 50,
    // labelled 0, 5, 10 and so on.
    maxMoves = std::ceil(maxMoves / 10) * 10;

    // The first stage falls on the left axis and stage n on the right one; the inner max avoids
    // dividing by zero for a single stage.
    auto px = [&](int stage) { return kLeft + (stage - 1) * (kPlotW - 1) / std::max(1, n - 1); };
    // Pixel rows grow downwards, so rates are subtracted from the bottom row: 0 gives 439, 0.30
    // gives 319 and 1 gives 40.
    auto pyRate = [&](double rate) { return kTop + kPlotH - 1 - static_cast<int>(std::lround(rate * (kPlotH - 1))); };
    auto pyMoves = [&](double m) {
        return kTop + kPlotH - 1 - static_cast<int>(std::lround(m / maxMoves * (kPlotH - 1)));
    };

    for (int k = 0; k <= 10; ++k) {
        const int y = pyRate(k / 10.0);
        img.drawLine(kLeft, y, kLeft + kPlotW - 1, y, grid);
        img.drawText(kLeft - 50, y - 5, std::to_string(k * 10) + "%", blue);
        img.drawText(kLeft + kPlotW + 8, y - 5, std::to_string(static_cast<int>(maxMoves * k / 10)), orange);
    }
    for (int stage = 100; stage <= n; stage += 100) {
        img.drawLine(px(stage), kTop, px(stage), kTop + kPlotH - 1, grid);
        img.drawText(px(stage) - 12, kTop + kPlotH + 8, std::to_string(stage), axis);
    }
    const int floorY = pyRate(0.30);
    // Short dashes, one every 6 pixels.
    for (int x = kLeft; x < kLeft + kPlotW; x += 6) img.drawLine(x, floorY, x + 2, floorY, red);
    img.drawLine(kLeft, kTop, kLeft, kTop + kPlotH - 1, axis);
    img.drawLine(kLeft, kTop + kPlotH - 1, kLeft + kPlotW - 1, kTop + kPlotH - 1, axis);
    img.drawLine(kLeft + kPlotW - 1, kTop, kLeft + kPlotW - 1, kTop + kPlotH - 1, axis);

    // Joins each entry to the one before it, so stats must be in stage order; fewer than two draw
    // no line.
    for (std::size_t i = 1; i < stats.size(); ++i) {
        img.drawLine(px(stats[i - 1].stage), pyMoves(stats[i - 1].meanMoves), px(stats[i].stage),
                     pyMoves(stats[i].meanMoves), orange);
    }
    for (std::size_t i = 1; i < stats.size(); ++i) {
        img.drawLine(px(stats[i - 1].stage), pyRate(stats[i - 1].winRate()), px(stats[i].stage),
                     pyRate(stats[i].winRate()), blue);
    }
    for (const StageStats& s : stats)
        if (findTutorial(s.stage))
            img.fillRect(px(s.stage) - 2, pyRate(s.winRate()) - 2, px(s.stage) + 2, pyRate(s.winRate()) + 2, red);

    img.drawText(kLeft, 12, "WIN RATE", blue);
    img.drawText(kLeft + 120, 12, "MEAN MOVES", orange);
    img.drawText(kLeft + 280, 12, "30% FLOOR", red);
    img.drawText(kLeft + kPlotW / 2 - 20, kTop + kPlotH + 30, "STAGE", axis);
    return img;
}

} // namespace tess::levelgen
