/*
 * Writes one CSV row per frame with its duration and a mark for loading work. restart takes a
 * snapshot of time, load count and scene; frameEnded compares the present with it, writes the row
 * and takes the next snapshot.
 */
#include "app/FrameLog.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelTextRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"

FrameLog::~FrameLog()
{
    if (_file) std::fclose(_file);
}

bool FrameLog::open(const std::string& path)
{
    _file = std::fopen(path.c_str(), "w");
    if (!_file) return false;
    std::fputs("frame,ms,loading\n", _file);
    restart();
    return true;
}

namespace {

// Files read so far whose reading makes a frame a loading one.
size_t loadsSoFar()
{
    return eng::TextureCache::getInstance()->getDecodeCount() + eng::LabelTextRenderer::getFontOpenCount();
}

} // namespace

void FrameLog::restart()
{
    if (!_file) return;
    _loadsBefore = loadsSoFar();
    _sceneBefore = eng::Director::getInstance()->getRunningScene();
    // The clock is read last so that taking the snapshot is not charged to the frame.
    _start = std::chrono::steady_clock::now();
}

void FrameLog::frameEnded()
{
    if (!_file) return;
    if (eng::RenderBackend* backend = eng::Director::getInstance()->getRenderBackend()) backend->finishDrawing();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    // With 12 loads at the snapshot, 13 now gives 1; an unchanged count and scene give 0.
    const bool loading =
        loadsSoFar() != _loadsBefore || eng::Director::getInstance()->getRunningScene() != _sceneBefore;
    std::fprintf(_file, "%ld,%.3f,%d\n", ++_frame, ms, loading ? 1 : 0);
    restart();
}
