#pragma once

namespace eng {

class RenderBackend;

// The backend the engine draws with. Textures and programs are made through it; with none set
// (a test without pixels) they carry sizes but no GPU objects.
class RenderContext {
public:
    static RenderBackend* getBackend();
    static void setBackend(RenderBackend* backend);
};

} // namespace eng
