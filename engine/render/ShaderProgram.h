#pragma once
#include <cstdint>
#include "engine/base/Ref.h"

namespace eng {

// ShaderProgram: a linked program of the render backend, attributes at 0 position, 1 colour, 2 texcoord.
// Shared by the nodes that draw with it; freed by the backend when the last holder lets go.
class ShaderProgram : public Ref {
public:
    uint32_t getBackendId() const { return _backendId; }
    void setBackendId(uint32_t id) { _backendId = id; }

protected:
    ~ShaderProgram() override;

private:
    uint32_t _backendId = 0;
};

} // namespace eng
