/*
 * Draws a queue of quads through GLES2 and can save the result as a PNG. Each frame, draw() has a
 * FramePlan turn the queue into runs, streams the plan's vertices into one buffer of a ring, and
 * issues the runs while changing program, blending and texture only where they differ. Textures
 * are uploaded when first bound and again when their revision changes; the list of uploads also
 * shows which GL names have outlived their Texture. init() has to succeed before anything but a
 * black clear is drawn, and reloadAll() rebuilds the GL objects after the context is lost. Saving
 * relies on the surface size recorded by the last draw().
 */
#include "engine/Renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "FramePlan.h"
#include "RendererProgram.h"
#include "engine/FileRules.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/RenderQueue.h"
#include "engine/Texture.h"
#include "engine/TextureAtlas.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: a longer run of one texture goes out in several calls.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

// Frames the driver may still be drawing from while the next ones are filled: each gets its
// own vertex buffer, so refilling one waits at most for the frame that used it last.
constexpr size_t kVertexBufferRing = 3;

// Mirrors what a GL texture currently holds, so bindTexture can compare it with the wanted
// revision and filter and skip GL calls that would change nothing.
struct UploadedTexture {
    GLuint name;
    uint32_t revision;
    GLint filter;
};

void setFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void setSampling(GLint filter) {
    // Clamped and without mipmaps: the combination GLES2 allows for any image size.
    setFilter(filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Works on whatever is bound to GL_TEXTURE_2D, so the caller binds the right name first.
// texture.uploaded() is reached only when the full image went out, not for the one-texel
// substitute.
void uploadPixels(Texture& texture) {
    const int w = texture.pixelWidth();
    const int h = texture.pixelHeight();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& pixels = texture.pixelsForUpload();
    const bool complete = w > 0 && h > 0 && pixels.size() >= static_cast<size_t>(w) * h * 4;
    if (!complete) {
        // An empty image draws as nothing rather than as whatever an incomplete texture samples.
        log(LogLevel::Warning, "RENDER",
            "texture '" + texture.source() + "' has no pixels; drawn transparent");
        const uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    texture.uploaded();
}

}  // namespace

// Everything tied to the GL context, along with the scissor, the surface size and the frame plan.
// The vertex buffer arrays run in parallel: vertexCapacity[i] is the byte size of the storage
// behind vertexBuffers[i].
struct Renderer::State {
    RendererProgram program;
    RendererProgram textureOnlyProgram;
    RendererProgram plainProgram;
    GLuint vertexBuffers[kVertexBufferRing] = {};
    size_t vertexCapacity[kVertexBufferRing] = {};
    size_t nextVertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    // The context the GL names above belong to; they are deleted only while it is current.
    SDL_GLContext context = nullptr;
    bool ready = false;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    FramePlan plan;
    std::optional<Rect> scissor;
    // Textures this renderer uploaded, sorted by GL name, with the pixel revision they hold.
    std::vector<UploadedTexture> uploads;
    // Scratch space for releaseDeadTextures, kept here so its storage is reused from frame to
    // frame.
    std::vector<GLuint> liveNames;

    bool createGlObjects();
    void deleteGlObjects();
    void forgetGlObjects();
    bool ownsCurrentContext() const { return SDL_GL_GetCurrentContext() == context; }
    UploadedTexture* findUpload(GLuint name);
    void bindTexture(const Texture* texture, GLint filter);
    void releaseDeadTextures();
    void streamVertices();
    void pointAttributesAt(const RendererProgram& shader, size_t firstQuad) const;
    static void enableAttributes(const RendererProgram& shader, bool on);
};

// Needs a current context, which is recorded first so that deleteGlObjects can later tell whether
// the names are its own to delete. On failure ready stays false and draw() only clears.
bool Renderer::State::createGlObjects() {
    context = SDL_GL_GetCurrentContext();
    if (!program.build(RendererProgram::Kind::Textured) ||
        !textureOnlyProgram.build(RendererProgram::Kind::TextureOnly) ||
        !plainProgram.build(RendererProgram::Kind::Plain)) {
        return false;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Atlas pages stay within both 2048 and the device's limit: a limit of 4096 gives 2048, one of
    // 1024 gives 1024.
    TextureAtlas::setMaxPageSide(std::min(2048, static_cast<int>(largest)));
    // The index pattern is the same for every quad, so it is built once for the largest call. Quad
    // 2 gets 8, 9, 10 and 8, 10, 11; the last quad, 16383, starts at 65532 and ends at 65535, the
    // highest value a GLushort holds.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {
            base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
            base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(static_cast<GLsizei>(kVertexBufferRing), vertexBuffers);
    // A capacity of zero makes streamVertices allocate storage the first time each buffer is used.
    std::fill(std::begin(vertexCapacity), std::end(vertexCapacity), 0);
    nextVertexBuffer = 0;

    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    setSampling(GL_LINEAR);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // One check covers the buffer and texture calls above, because GL keeps an error flag until it
    // is read.
    ready = glGetError() == GL_NO_ERROR;
    if (!ready) {
        log(LogLevel::Error, "RENDER", "cannot create the renderer's buffers");
    }
    return ready;
}

// With another context current, the names could belong to that context's objects, so nothing is
// deleted and the names are merely forgotten.
void Renderer::State::deleteGlObjects() {
    if (ownsCurrentContext()) {
        program.destroy();
        textureOnlyProgram.destroy();
        plainProgram.destroy();
        glDeleteBuffers(static_cast<GLsizei>(kVertexBufferRing), vertexBuffers);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
        for (const UploadedTexture& upload : uploads) {
            glDeleteTextures(1, &upload.name);
        }
    }
    // Has to run before forgetGlObjects empties uploads, because that list tells which textures
    // got their name from this renderer.
    for (Texture* texture : Texture::all()) {
        if (findUpload(texture->glName()) != nullptr) {
            texture->dropGlName();
        }
    }
    forgetGlObjects();
}

// Capacities are reset together with the buffer names; a stale capacity would make streamVertices
// skip the allocation on a new buffer. The scissor and surface size are left alone, so they
// survive a reload.
void Renderer::State::forgetGlObjects() {
    program = RendererProgram{};
    textureOnlyProgram = RendererProgram{};
    plainProgram = RendererProgram{};
    std::fill(std::begin(vertexBuffers), std::end(vertexBuffers), 0);
    std::fill(std::begin(vertexCapacity), std::end(vertexCapacity), 0);
    indexBuffer = whiteTexture = 0;
    uploads.clear();
    ready = false;
}

// Relies on uploads being sorted by name. The pointer returned is good only until the next insert
// or erase in uploads.
UploadedTexture* Renderer::State::findUpload(GLuint name) {
    auto it = std::lower_bound(uploads.begin(), uploads.end(), name,
                               [](const UploadedTexture& u, GLuint n) { return u.name < n; });
    return it != uploads.end() && it->name == name ? &*it : nullptr;
}

// Leaves the texture bound with current pixels and the wanted filter, uploading only what is out
// of date.
void Renderer::State::bindTexture(const Texture* texture, GLint filter) {
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        return;
    }
    // The GL name is the renderer's cache inside the texture, not part of its pixels.
    auto* target = const_cast<Texture*>(texture);
    UploadedTexture* upload = findUpload(target->glName());
    // A name that is not in uploads counts as no upload at all: the texture gets a fresh name and
    // its pixels are sent.
    if (target->glName() == 0 || upload == nullptr) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        setSampling(filter);
        uploadPixels(*target);
        target->setGlName(name);
        const UploadedTexture entry{name, target->revision(), filter};
        // Inserted at its sorted place, because findUpload searches by halving.
        uploads.insert(
            std::upper_bound(uploads.begin(), uploads.end(), name,
                             [](GLuint n, const UploadedTexture& u) { return n < u.name; }),
            entry);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, upload->name);
    if (upload->filter != filter) {
        setFilter(filter);
        upload->filter = filter;
    }
    // Changed pixels are sent again under the same GL name, so the entry keeps its place in the
    // sorted list.
    if (upload->revision != target->revision()) {
        uploadPixels(*target);
        upload->revision = target->revision();
    }
}

// An upload is dead when no existing Texture carries its name any more: with uploads 5, 7 and 9
// and live names 5 and 9, texture 7 is deleted. Deletion waits for a frame in which the owning
// context is current.
void Renderer::State::releaseDeadTextures() {
    if (uploads.empty() || !ownsCurrentContext()) {
        return;
    }
    liveNames.clear();
    for (const Texture* texture : Texture::all()) {
        if (texture->glName() != 0) {
            liveNames.push_back(texture->glName());
        }
    }
    // binary_search below needs the names in order, and Texture::all() is not in order of GL name.
    std::sort(liveNames.begin(), liveNames.end());
    std::erase_if(uploads, [this](const UploadedTexture& upload) {
        if (std::binary_search(liveNames.begin(), liveNames.end(), upload.name)) {
            return false;
        }
        glDeleteTextures(1, &upload.name);
        return true;
    });
}

// The frame's vertices go into the next buffer of the ring, refilled in place; it grows (and
// its old storage is let go) only when a frame has more quads than it ever had.
void Renderer::State::streamVertices() {
    const size_t slot = nextVertexBuffer;
    nextVertexBuffer = (nextVertexBuffer + 1) % kVertexBufferRing;
    const std::vector<QuadVertex>& staging = plan.vertices();
    const size_t bytes = staging.size() * sizeof(QuadVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[slot]);
    if (bytes > vertexCapacity[slot]) {
        // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need of 1200 gives
        // 2000 and a need of 2500 gives 2500. The null data pointer only reserves storage; the
        // vertices follow in glBufferSubData.
        vertexCapacity[slot] = std::max(bytes, vertexCapacity[slot] * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity[slot]), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging.data());
}

// Moves the start of the arrays instead of the indices, so every call can use the index buffer
// from its beginning. Quad 16384 starts at vertex 65536, which a 16-bit index could not reach. The
// ring buffer bound by streamVertices must still be bound, since glVertexAttribPointer captures
// it.
void Renderer::State::pointAttributesAt(const RendererProgram& shader, size_t firstQuad) const {
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    const size_t base = firstQuad * 4 * sizeof(QuadVertex);
    // With a buffer bound, GL takes the "pointer" as a byte offset into it. The offset is added
    // as a number: pointer arithmetic from null is undefined.
    const auto offset = [base](size_t field) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL's interface asks for an offset this way.
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(base + field));
    };
    glVertexAttribPointer(static_cast<GLuint>(shader.position), 2, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(QuadVertex, x)));
    if (shader.texCoord >= 0) {
        glVertexAttribPointer(static_cast<GLuint>(shader.texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                              offset(offsetof(QuadVertex, u)));
    }
    if (shader.color >= 0) {
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(static_cast<GLuint>(shader.color), 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              stride, offset(offsetof(QuadVertex, color)));
    }
}

void Renderer::State::enableAttributes(const RendererProgram& shader, bool on) {
    for (const GLint attribute : {shader.position, shader.texCoord, shader.color}) {
        // A negative location means the program has no such attribute.
        if (attribute < 0) {
            continue;
        }
        if (on) {
            glEnableVertexAttribArray(static_cast<GLuint>(attribute));
        } else {
            glDisableVertexAttribArray(static_cast<GLuint>(attribute));
        }
    }
}

Renderer::Renderer() : state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
    state_->deleteGlObjects();
}

bool Renderer::init() {
    if (state_->ready) {
        return true;
    }
    return state_->createGlObjects();
}

// Call it with the new context current, since createGlObjects records that one. Texture pixels are
// not sent here: with their names dropped, textures upload again as later draws bind them.
bool Renderer::reloadAll() {
    // Everything named so far lived in the lost context: forget it without deleting.
    for (Texture* texture : Texture::all()) {
        texture->dropGlName();
    }
    state_->forgetGlObjects();
    return state_->createGlObjects();
}

// Works out which part of the design area can reach the surface, lets the plan decide what to send
// and whether to clear, then issues the runs. The order of the GL state changes matters: the clear
// comes before the scissor is enabled, and the buffers are bound before attributes are pointed at
// them.
void Renderer::draw(const RenderQueue& queue, const GLView& view) {
    State& s = *state_;
    figures_ = FrameFigures{};
    figures_.quads = queue.quads().size();
    s.surfaceWidth = static_cast<int>(std::lround(view.frameSize().width));
    s.surfaceHeight = static_cast<int>(std::lround(view.frameSize().height));
    const Rect port = view.viewport();
    glViewport(static_cast<GLint>(std::lround(port.minX())),
               static_cast<GLint>(std::lround(port.minY())),
               static_cast<GLsizei>(std::lround(port.size.width)),
               static_cast<GLsizei>(std::lround(port.size.height)));
    // glClear obeys the scissor test, and the last frame may have left it on; switched off here, a
    // clear covers the whole surface.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    if (!s.ready) {
        glClear(GL_COLOR_BUFFER_BIT);
        figures_.cleared = true;
        return;
    }
    s.releaseDeadTextures();

    const Size design = view.designSize();
    FrameTarget target;
    // Maps design units to surface pixels: a 1280 by 720 viewport over a 640 by 360 design gives a
    // scale of 2 both ways. The design size must not be zero, as it is the divisor.
    target.map = {port.minX(), port.minY(), port.size.width / design.width,
                  port.size.height / design.height};
    target.surfaceWidth = s.surfaceWidth;
    target.surfaceHeight = s.surfaceHeight;
    target.scissored = s.scissor.has_value();
    // What reaches the surface: the viewport, cut to the surface and to the scissor.
    Rect pixels{0.f, 0.f, static_cast<float>(s.surfaceWidth), static_cast<float>(s.surfaceHeight)};
    if (s.scissor) {
        pixels = *s.scissor;
    }
    const float left = std::max(pixels.minX(), port.minX());
    const float bottom = std::max(pixels.minY(), port.minY());
    const float right = std::min(pixels.maxX(), port.maxX());
    const float top = std::min(pixels.maxY(), port.maxY());
    // The map run backwards, from pixels to design units. With the viewport starting at x 100 and
    // a scale of 2, a left edge at pixel 300 becomes design x 100. The clamp to zero gives an
    // empty area, not a negative one, when scissor and viewport do not meet.
    target.drawn = Rect{(left - target.map.originX) / target.map.scaleX,
                        (bottom - target.map.originY) / target.map.scaleY,
                        std::max(0.f, right - left) / target.map.scaleX,
                        std::max(0.f, top - bottom) / target.map.scaleY};
    s.plan.build(queue, target, savings_);
    figures_.quadsSent = s.plan.quadsSent();
    if (s.plan.needsClear()) {
        glClear(GL_COLOR_BUFFER_BIT);
        figures_.cleared = true;
    }
    if (s.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::lround(s.scissor->minX())),
                  static_cast<GLint>(std::lround(s.scissor->minY())),
                  static_cast<GLsizei>(std::lround(s.scissor->size.width)),
                  static_cast<GLsizei>(std::lround(s.scissor->size.height)));
    }
    // Besides saving work, this return guarantees at least one run below, so current is set by the
    // time it is dereferenced after the loop.
    if (s.plan.runs().empty()) {
        return;
    }
    s.streamVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glActiveTexture(GL_TEXTURE0);
    // Colour blends with straight alpha; the surface's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const RendererProgram* current = nullptr;
    bool blending = false;
    // Forces the blend state to be set for the first run, because GL may still hold the setting of
    // the previous frame.
    bool firstRun = true;
    for (const DrawRun& run : s.plan.runs()) {
        const RendererProgram& shader = run.shader == DrawRun::Shader::Plain ? s.plainProgram
                                        : run.shader == DrawRun::Shader::TextureOnly
                                            ? s.textureOnlyProgram
                                            : s.program;
        if (current != &shader) {
            if (current != nullptr) {
                // Arrays are numbered alike for every program: none of the last one stays on.
                s.enableAttributes(*current, false);
            }
            current = &shader;
            glUseProgram(shader.program);
            // Takes design coordinates to clip space: in a design 640 wide, x 0 goes to -1, 320 to
            // 0 and 640 to 1. Uniforms belong to a program, so they are set after each switch.
            glUniform2f(shader.scale, 2.f / design.width, 2.f / design.height);
            glUniform2f(shader.offset, -1.f, -1.f);
            if (shader.texCoord >= 0) {
                // Sampler unit 0 matches the glActiveTexture call above.
                glUniform1i(shader.texture, 0);
            }
            s.enableAttributes(shader, true);
        }
        if (firstRun || blending != run.blend) {
            if (run.blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            blending = run.blend;
            firstRun = false;
        }
        // Plain runs sample no texture, so whatever is bound can stay.
        if (run.shader != DrawRun::Shader::Plain) {
            s.bindTexture(run.texture, run.nearest ? GL_NEAREST : GL_LINEAR);
        }
        const size_t end = run.firstQuad + run.quadCount;
        // Splits a run at the reach of the index buffer: 20000 quads go out as 16384 and then
        // 3616.
        for (size_t chunk = run.firstQuad; chunk < end; chunk += kMaxQuadsPerDraw) {
            const size_t count = std::min(kMaxQuadsPerDraw, end - chunk);
            s.pointAttributesAt(shader, chunk);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                           nullptr);
            ++figures_.drawCalls;
            figures_.blendedDrawCalls += run.blend ? 1 : 0;
        }
    }
    s.enableAttributes(*current, false);
}

// Takes surface pixels counted from the bottom left, as glScissor does. It applies from the next
// draw() until it is replaced, and an empty optional lifts it.
void Renderer::setScissor(std::optional<Rect> pixels) {
    state_->scissor = pixels;
}

bool Renderer::saveFrame(const std::string& pngPath) const {
    // No file is made before there is a frame to put in it.
    if (state_->surfaceWidth <= 0 || state_->surfaceHeight <= 0) {
        log(LogLevel::Error, "RENDER", "no frame drawn yet; nothing to save to " + pngPath);
        return false;
    }
    const std::filesystem::path path(pngPath);
    const WritableFile file =
        createFileInside(path.parent_path().string(), path.filename().string());
    if (file.fd < 0) {
        log(LogLevel::Error, "RENDER", "cannot write " + pngPath + ": " + file.error);
        return false;
    }
    return saveFrame(file.fd, pngPath);
}

// Takes over fd on every path. It passes to the stream, then to the SDL_RWops, which closes the
// stream with itself, so each early return closes only the outermost holder made so far. The name
// in shown serves the log messages alone.
bool Renderer::saveFrame(int fd, const std::string& shown) const {
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
        log(LogLevel::Error, "RENDER", "cannot write " + shown);
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(stream, SDL_TRUE);
    if (out == nullptr) {
        std::fclose(stream);
        log(LogLevel::Error, "RENDER", "cannot write " + shown + ": " + SDL_GetError());
        return false;
    }
    const int w = state_->surfaceWidth;
    const int h = state_->surfaceHeight;
    if (w <= 0 || h <= 0) {
        SDL_RWclose(out);
        log(LogLevel::Error, "RENDER", "no frame drawn yet; nothing to save to " + shown);
        return false;
    }
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the framebuffer bound at this moment, so the context must be current. For a window
    // surface, call it before the buffers are swapped, as a swap may leave the drawn contents
    // undefined.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, image rows top-down: turned over in place, so a large surface
    // needs one frame's worth of memory, not two. The picture on screen is opaque.
    for (size_t top = 0, bottom = static_cast<size_t>(h) - 1; top < bottom; ++top, --bottom) {
        // With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays. The height was checked to be
        // positive above, so h - 1 cannot wrap around.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    // The surface borrows the pixel memory instead of copying it, so pixels has to outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), w, h, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        SDL_RWclose(out);
        log(LogLevel::Error, "RENDER", std::string("cannot wrap the frame: ") + SDL_GetError());
        return false;
    }
    // The last argument hands out over to be closed whether or not the save succeeds; closing it
    // again here would free it twice.
    const bool saved = IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        log(LogLevel::Error, "RENDER", "cannot write " + shown + ": " + IMG_GetError());
    }
    return saved;
}

}  // namespace engine
