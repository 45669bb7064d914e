#pragma once
#include <cstdint>
#include <string>
#include "engine/base/Ref.h"

namespace eng {

// Texture2D: a decoded image living in the render backend (a GL texture, or nothing for no-draw).
// Owned by the TextureCache and by every sprite that shows it; the backend frees it on destruction.
class Texture2D : public Ref {
public:
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    uint32_t getBackendId() const { return _backendId; }
    const std::string& getPath() const { return _path; }

    void setBackendId(uint32_t id) { _backendId = id; }
    void setSize(int w, int h)
    {
        _width = w;
        _height = h;
    }
    void setPath(std::string p) { _path = std::move(p); }

protected:
    ~Texture2D() override;

private:
    int _width = 0, _height = 0;
    uint32_t _backendId = 0;
    std::string _path;
};

} // namespace eng
