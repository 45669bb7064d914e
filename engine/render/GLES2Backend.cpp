/*
 * Draws a RenderQueue with OpenGL ES 2.0: all vertices go into one streaming buffer, then each
 * non-empty batch sets its program, texture, scissor and blend and is drawn as triangles. The
 * _current fields mirror GL's state so that unchanged settings cost no call, which obliges code
 * that binds or deletes programs and textures between draws to keep them in step; render() resets
 * them at each frame's start. Textures known to be fully opaque are remembered so that blending
 * can be switched off for them. The GL context must be current for all of it, destruction
 * included.
 */
#include "engine/render/GLES2Backend.h"
#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Every program linked here gets these same slots, so uploadVertices can set the attribute
// pointers once a frame, whichever programs follow.
constexpr GLuint kPositionLocation = 0, kColorLocation = 1, kTexCoordLocation = 2;
// Blend cache keys beside the BlendMode values: not known yet (a frame's start), blending off.
constexpr int kUnknownBlend = -1;
constexpr int kNoBlend = -2;

constexpr const char* kDefaultVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Batches without a texture use this shader too: the 1x1 white texture leaves the vertex colour
// unchanged in the product.
constexpr const char* kDefaultFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// On failure the shader object is already deleted, so a result of 0 leaves the caller nothing to
// clean up.
GLuint compileShader(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Column-major orthographic map of the design area onto clip space.
void designProjection(Size design, GLfloat (&m)[16])
{
    std::fill(std::begin(m), std::end(m), 0.0f);
    // Scale by 2 / size, then shift by -1: with a design 720 wide, x = 0 gives -1, x = 360 gives 0
    // and x = 720 gives 1.
    m[0] = 2.0f / design.width;
    m[5] = 2.0f / design.height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
}

// Leaves the new texture bound to unit 0, behind the back of the state cache. Null pixels reserve
// storage with undefined contents.
GLuint createGLTexture(const uint8_t* rgba, int width, int height)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) return 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter needs mipmaps, and none are made here. ES 2.0 also demands
    // edge clamping for sizes that are not powers of two; a texture breaking either rule is
    // incomplete and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

bool allOpaque(const uint8_t* rgba, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Asks the window current on this thread at each call, so a resize shows in the next frame.
// Without a window both sizes stay 0 and render() draws no batches.
void drawableSize(int& width, int& height)
{
    width = height = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(window, &width, &height);
}

} // namespace

std::unique_ptr<GLES2Backend> GLES2Backend::create()
{
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    std::unique_ptr<GLES2Backend> backend(new GLES2Backend());
    if (!backend->init()) return nullptr;
    return backend;
}

bool GLES2Backend::init()
{
    _defaultProgram = linkProgram(kDefaultVertexShader, kDefaultFragmentShader);
    const uint8_t white[4] = {255, 255, 255, 255};
    _whiteTexture = createGLTexture(white, 1, 1);
    glGenBuffers(1, &_vertexBuffer);
    // If one piece is missing, create() drops the object and the destructor deletes the pieces
    // that were made.
    return _defaultProgram && _whiteTexture && _vertexBuffer;
}

GLES2Backend::~GLES2Backend()
{
    // linkProgram records each program it links, the default one included, so this loop covers
    // them all.
    for (const auto& [id, slots] : _programs) glDeleteProgram(id);
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
}

RefPtr<Texture2D> GLES2Backend::createTexture(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    const GLuint id = createGLTexture(rgba, width, height);
    if (!id) return nullptr;
    // createGLTexture has just changed the binding; a stale entry here could make bindTexture skip
    // a bind that is needed.
    _currentTexture = id;
    if (allOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height))) _opaqueTextures.insert(id);
    RefPtr<Texture2D> texture(new Texture2D());
    texture->setSize(width, height);
    texture->setBackendId(id);
    return texture;
}

RefPtr<Texture2D> GLES2Backend::createBlankTexture(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Not entered in _opaqueTextures, as its contents are undefined. A later updateTexture
    // covering the whole texture with opaque pixels enters it.
    const GLuint id = createGLTexture(nullptr, width, height);
    if (!id) return nullptr;
    _currentTexture = id;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->setSize(width, height);
    texture->setBackendId(id);
    return texture;
}

void GLES2Backend::destroyTexture(uint32_t backendId)
{
    if (!backendId) return;
    // GL may give a deleted name to a new texture, so the id must leave both records. Otherwise a
    // translucent newcomer could pass for opaque, or its first bind could be skipped.
    glDeleteTextures(1, &backendId);
    _opaqueTextures.erase(backendId);
    if (_currentTexture == backendId) _currentTexture = 0;
}

void GLES2Backend::updateTexture(Texture2D& texture, int x, int y, const uint8_t* rgba, int width, int height)
{
    const GLuint id = texture.getBackendId();
    // A rectangle that sticks out of the texture is refused whole, not clipped.
    if (!id || !rgba || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > texture.getPixelsWide() ||
        y + height > texture.getPixelsHigh())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    _currentTexture = id;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only a whole opaque replacement keeps the texture opaque.
    const bool whole = x == 0 && y == 0 && width == texture.getPixelsWide() && height == texture.getPixelsHigh();
    if (!whole || !allOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height))) _opaqueTextures.erase(id);
    else _opaqueTextures.insert(id);
}

uint32_t GLES2Backend::linkProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = (vs && fs) ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram.
        glBindAttribLocation(program, kPositionLocation, kPositionAttribute);
        glBindAttribLocation(program, kColorLocation, kColorAttribute);
        glBindAttribLocation(program, kTexCoordLocation, kTexCoordAttribute);
        glLinkProgram(program);
    }
    // Shaders flagged for deletion go with the program; a failed compile leaves nothing behind.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) return 0;
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    // A location is -1 when the shader lacks the uniform or the linker dropped it as unused. Both
    // slots are therefore optional and tested before use.
    ProgramSlots slots{glGetUniformLocation(program, kMvpUniform), glGetUniformLocation(program, kTextureUniform)};
    // glUniform1i acts on the program in use, hence the switch first. The sampler keeps unit 0
    // from here on, the unit textures are bound to.
    glUseProgram(program);
    if (slots.texture >= 0) glUniform1i(slots.texture, 0);
    _currentProgram = program;
    _programs[program] = slots;
    return program;
}

RefPtr<ShaderProgram> GLES2Backend::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    const uint32_t id = linkProgram(vertexSource, fragmentSource);
    if (!id) return nullptr;
    RefPtr<ShaderProgram> program(new ShaderProgram());
    program->setBackendId(id);
    return program;
}

// The erase inside the test doubles as the ownership check: an id that is not in _programs is left
// alone.
void GLES2Backend::destroyProgram(uint32_t backendId)
{
    // The default program is ours alone; only programs handed out are deleted here.
    if (!backendId || backendId == _defaultProgram || !_programs.erase(backendId)) return;
    glDeleteProgram(backendId);
    // GL keeps a deleted program alive while it is in use, so the entry is cleared to make the
    // next useProgram really switch.
    if (_currentProgram == backendId) _currentProgram = 0;
}

void GLES2Backend::uploadVertices(const RenderQueue& queue)
{
    const auto& vertices = queue.vertices();
    const size_t bytes = vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Orphan the storage the last frame may still be drawing from, then fill it.
    _bufferCapacity = std::max(_bufferCapacity, bytes);
    // The capacity grows but never shrinks: after a frame of 4000 bytes, one of 1000 still
    // reserves 4000 and fills the first 1000.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionLocation);
    glEnableVertexAttribArray(kColorLocation);
    glEnableVertexAttribArray(kTexCoordLocation);
    // With a buffer bound, the last argument is a byte offset into it. Only x and y are supplied;
    // GL fills in z = 0 and w = 1.
    glVertexAttribPointer(kPositionLocation, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

void GLES2Backend::resetStateCache()
{
    // u_mvp is set on a program's first use in each frame: the design size may change between frames.
    _currentProgram = 0;
    _currentTexture = 0;
    // Matches the scissor test that render() has just switched off. The other entries match no
    // real state, so the first batch sets its program, texture and blend.
    _currentScissor = -1;
    _currentBlend = kUnknownBlend;
}

void GLES2Backend::useProgram(uint32_t program, const Viewport& view)
{
    auto found = _programs.find(program);
    // A program already destroyed (or never ours) falls back to the default look.
    if (found == _programs.end()) found = _programs.find(_defaultProgram);
    // A program still in use already has this frame's matrix: the cache was cleared at the start
    // and the view does not change within a frame.
    if (found->first == _currentProgram) return;
    glUseProgram(found->first);
    _currentProgram = found->first;
    if (found->second.mvp < 0) return;
    GLfloat m[16];
    designProjection(view.design, m);
    glUniformMatrix4fv(found->second.mvp, 1, GL_FALSE, m);
}

void GLES2Backend::bindTexture(const Texture2D* texture)
{
    // A missing texture, or one without a backend id, is drawn with the white pixel, so the vertex
    // colours show alone.
    const GLuint id = (texture && texture->getBackendId()) ? texture->getBackendId() : _whiteTexture;
    if (id == _currentTexture) return;
    glBindTexture(GL_TEXTURE_2D, id);
    _currentTexture = id;
}

void GLES2Backend::applyScissor(int scissor, const RenderQueue& queue, const Viewport& view)
{
    const auto& rects = queue.scissorRects();
    // An index beyond the list means no clipping, the same as a negative one.
    if (scissor >= static_cast<int>(rects.size())) scissor = -1;
    if (scissor == _currentScissor) return;
    _currentScissor = scissor;
    if (scissor < 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = rects[static_cast<size_t>(scissor)];
    const float sx = static_cast<float>(view.width) / view.design.width;
    const float sy = static_cast<float>(view.height) / view.design.height;
    // Edges are rounded, not widths, so rectangles that share an edge meet without a gap. At a
    // scale of 0.5, a span from 11 to 21 becomes 6 to 11, and its neighbour starting at 21 also
    // starts at 11. GL counts y from the bottom as the design does, so nothing is flipped.
    const auto x0 = static_cast<GLint>(std::lround(r.getMinX() * sx));
    const auto y0 = static_cast<GLint>(std::lround(r.getMinY() * sy));
    const auto x1 = static_cast<GLint>(std::lround(r.getMaxX() * sx));
    const auto y1 = static_cast<GLint>(std::lround(r.getMaxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error; clamped to 0, an inverted rectangle hides the whole batch
    // instead.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

bool GLES2Backend::isOpaque(const DrawBatch& batch, const RenderQueue& queue) const
{
    // A custom program may write any alpha whatever its inputs, so its batches keep blending on.
    if (batch.state.blend != BlendMode::Alpha || batch.state.program) return false;
    const Texture2D* texture = batch.state.texture;
    if (texture && texture->getBackendId() && !_opaqueTextures.count(texture->getBackendId())) return false;
    const Vertex* v = queue.vertices().data() + batch.firstVertex;
    // One vertex with alpha 254 is enough to keep blending, since alpha is interpolated across the
    // triangle.
    return std::all_of(v, v + batch.vertexCount, [](const Vertex& x) { return x.color.a == 255; });
}

void GLES2Backend::applyBlend(BlendMode mode, bool opaque)
{
    // Opaque pixels over anything give themselves: skipping the blend saves reading the target.
    const int key = opaque ? kNoBlend : static_cast<int>(mode);
    // Going from Alpha to Additive needs only a new blend function; GL_BLEND itself is touched
    // just when blending goes on or off, or its state is unknown.
    if (key == _currentBlend) return;
    if (key == kNoBlend) {
        glDisable(GL_BLEND);
    } else if (_currentBlend == kNoBlend || _currentBlend == kUnknownBlend) {
        glEnable(GL_BLEND);
    }
    _currentBlend = key;
    if (key == kNoBlend) return;
    // With a source alpha of 0.25, Alpha takes a quarter of the source and three quarters of the
    // target; Additive adds that quarter to the full target.
    glBlendFunc(GL_SRC_ALPHA, mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GLES2Backend::applyState(const DrawBatch& batch, const RenderQueue& queue, const Viewport& view)
{
    const DrawState& state = batch.state;
    useProgram(state.program ? state.program->getBackendId() : _defaultProgram, view);
    bindTexture(state.texture);
    applyScissor(state.scissor, queue, view);
    applyBlend(state.blend, isOpaque(batch, queue));
}

void GLES2Backend::render(const RenderQueue& queue, Size designSize, Color4B clearColor)
{
    _lastDrawCalls = 0;
    Viewport view;
    drawableSize(view.width, view.height);
    view.design = designSize;
    // Stored before the early return below, so readPixels() can also fetch a frame that was only
    // cleared.
    _lastWidth = view.width;
    _lastHeight = view.height;

    glViewport(0, 0, view.width, view.height);
    // The scissor test limits glClear as well: a clip left over from the last frame would keep the
    // rest of the old picture on the surface.
    glDisable(GL_SCISSOR_TEST);
    resetStateCache();
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (queue.batches().empty() || view.width <= 0 || view.height <= 0 || designSize.width <= 0 ||
        designSize.height <= 0)
        return;

    uploadVertices(queue);
    // bindTexture does not choose a unit, so unit 0 is made active once for the whole loop.
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& batch : queue.batches()) {
        if (batch.vertexCount == 0) continue;
        applyState(batch, queue, view);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
        ++_lastDrawCalls;
    }
}

void GLES2Backend::finishDrawing() { glFinish(); }

void GLES2Backend::present()
{
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
    // An offscreen surface's swap may submit nothing; without a flush the driver keeps every
    // frame's commands and buffers queued and memory grows frame after frame.
    glFlush();
}

bool GLES2Backend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    // The size is that of the last render(), not the window's present one; before any frame it
    // gives false and an empty vector.
    width = _lastWidth;
    height = _lastHeight;
    if (width <= 0 || height <= 0) {
        rgba.clear();
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // Errors left by earlier calls are drained first, so the check at the end speaks for this read
    // alone.
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL returns the bottom row first.
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    // After a GL error the vector still has its full size, so only the result tells whether the
    // pixels are valid.
    return glGetError() == GL_NO_ERROR;
}

} // namespace eng
