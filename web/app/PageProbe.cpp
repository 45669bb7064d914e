// What the page's tests read of the running game: the scene tree as JSON (as the desktop's
// "dump" command writes it), in a file of the in-memory file system outside the saves folder.
#include <emscripten.h>
#include "app/SceneDump.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

extern "C" EMSCRIPTEN_KEEPALIVE int tess_dump_scene()
{
    const eng::Director* director = eng::Director::getInstance();
    return writeSceneDump(director->getRunningScene(), director->getOverlayNode(), "/tmp/scene.json") ? 1 : 0;
}
