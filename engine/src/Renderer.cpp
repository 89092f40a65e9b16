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

#include "RendererProgram.h"
#include "engine/FileRules.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/RenderQueue.h"
#include "engine/Texture.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: a longer run of one texture goes out in several calls.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

// Frames the driver may still be drawing from while the next ones are filled: each gets its
// own vertex buffer, so refilling one waits at most for the frame that used it last.
constexpr size_t kVertexBufferRing = 3;

// A pixel's centre this close to a texel's centre samples the same colour either way.
constexpr float kTexelSlack = 1e-3f;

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

bool nearWhole(float value) {
    return std::fabs(value - std::round(value)) <= kTexelSlack;
}

// Design units to surface pixels, as the viewport maps them.
struct PixelMapping {
    float originX, originY, scaleX, scaleY;
};

// True when the quad covers whole pixels with one texel each, unturned: every pixel's centre
// then falls on a texel's centre, where nearest and linear sampling read the same colour, and
// the cheaper nearest one can be used.
bool texelPerPixel(const Quad& quad, const Texture& texture, const PixelMapping& map) {
    const QuadVertex& bl = quad.corners[0];
    const QuadVertex& br = quad.corners[1];
    const QuadVertex& tr = quad.corners[2];
    const QuadVertex& tl = quad.corners[3];
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x || bl.u != tl.u ||
        br.u != tr.u || bl.v != br.v || tl.v != tr.v) {
        return false;
    }
    const float left = map.originX + bl.x * map.scaleX;
    const float right = map.originX + br.x * map.scaleX;
    const float bottom = map.originY + bl.y * map.scaleY;
    const float top = map.originY + tl.y * map.scaleY;
    const auto w = static_cast<float>(texture.pixelWidth());
    const auto h = static_cast<float>(texture.pixelHeight());
    const float texelsAcross = (br.u - bl.u) * w;
    const float texelsUp = (bl.v - tl.v) * h;
    return nearWhole(left) && nearWhole(right) && nearWhole(bottom) && nearWhole(top) &&
           nearWhole(bl.u * w) && nearWhole(tl.v * h) &&
           std::fabs(std::fabs(texelsAcross) - std::fabs(right - left)) <= kTexelSlack &&
           std::fabs(std::fabs(texelsUp) - std::fabs(top - bottom)) <= kTexelSlack;
}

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

struct Renderer::State {
    RendererProgram program;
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
    std::vector<QuadVertex> staging;
    std::optional<Rect> scissor;
    // Textures this renderer uploaded, sorted by GL name, with the pixel revision they hold.
    std::vector<UploadedTexture> uploads;
    std::vector<GLuint> liveNames;

    bool createGlObjects();
    void deleteGlObjects();
    void forgetGlObjects();
    bool ownsCurrentContext() const { return SDL_GL_GetCurrentContext() == context; }
    UploadedTexture* findUpload(GLuint name);
    void bindTexture(const Texture* texture, GLint filter);
    void releaseDeadTextures();
    void streamVertices();
    void pointAttributesAt(size_t firstQuad) const;
};

bool Renderer::State::createGlObjects() {
    context = SDL_GL_GetCurrentContext();
    if (!program.build()) {
        return false;
    }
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
    std::fill(std::begin(vertexCapacity), std::end(vertexCapacity), 0);
    nextVertexBuffer = 0;

    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    setSampling(GL_LINEAR);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    ready = glGetError() == GL_NO_ERROR;
    if (!ready) {
        log(LogLevel::Error, "RENDER", "cannot create the renderer's buffers");
    }
    return ready;
}

void Renderer::State::deleteGlObjects() {
    if (ownsCurrentContext()) {
        program.destroy();
        glDeleteBuffers(static_cast<GLsizei>(kVertexBufferRing), vertexBuffers);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
        for (const UploadedTexture& upload : uploads) {
            glDeleteTextures(1, &upload.name);
        }
    }
    for (Texture* texture : Texture::all()) {
        if (findUpload(texture->glName()) != nullptr) {
            texture->dropGlName();
        }
    }
    forgetGlObjects();
}

void Renderer::State::forgetGlObjects() {
    program = RendererProgram{};
    std::fill(std::begin(vertexBuffers), std::end(vertexBuffers), 0);
    std::fill(std::begin(vertexCapacity), std::end(vertexCapacity), 0);
    indexBuffer = whiteTexture = 0;
    uploads.clear();
    ready = false;
}

UploadedTexture* Renderer::State::findUpload(GLuint name) {
    auto it = std::lower_bound(uploads.begin(), uploads.end(), name,
                               [](const UploadedTexture& u, GLuint n) { return u.name < n; });
    return it != uploads.end() && it->name == name ? &*it : nullptr;
}

void Renderer::State::bindTexture(const Texture* texture, GLint filter) {
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        return;
    }
    // The GL name is the renderer's cache inside the texture, not part of its pixels.
    auto* target = const_cast<Texture*>(texture);
    UploadedTexture* upload = findUpload(target->glName());
    if (target->glName() == 0 || upload == nullptr) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        setSampling(filter);
        uploadPixels(*target);
        target->setGlName(name);
        const UploadedTexture entry{name, target->revision(), filter};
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
    if (upload->revision != target->revision()) {
        uploadPixels(*target);
        upload->revision = target->revision();
    }
}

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
    const size_t bytes = staging.size() * sizeof(QuadVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[slot]);
    if (bytes > vertexCapacity[slot]) {
        vertexCapacity[slot] = std::max(bytes, vertexCapacity[slot] * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity[slot]), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging.data());
}

void Renderer::State::pointAttributesAt(size_t firstQuad) const {
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    const size_t base = firstQuad * 4 * sizeof(QuadVertex);
    // With a buffer bound, GL takes the "pointer" as a byte offset into it. The offset is added
    // as a number: pointer arithmetic from null is undefined.
    const auto offset = [base](size_t field) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL's interface asks for an offset this way.
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(base + field));
    };
    glVertexAttribPointer(static_cast<GLuint>(program.position), 2, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(QuadVertex, x)));
    glVertexAttribPointer(static_cast<GLuint>(program.texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(QuadVertex, u)));
    glVertexAttribPointer(static_cast<GLuint>(program.color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(QuadVertex, color)));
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

bool Renderer::reloadAll() {
    // Everything named so far lived in the lost context: forget it without deleting.
    for (Texture* texture : Texture::all()) {
        texture->dropGlName();
    }
    state_->forgetGlObjects();
    return state_->createGlObjects();
}

void Renderer::draw(const RenderQueue& queue, const GLView& view) {
    State& s = *state_;
    lastDrawCalls_ = 0;
    s.surfaceWidth = static_cast<int>(std::lround(view.frameSize().width));
    s.surfaceHeight = static_cast<int>(std::lround(view.frameSize().height));
    const Rect port = view.viewport();
    glViewport(static_cast<GLint>(std::lround(port.minX())),
               static_cast<GLint>(std::lround(port.minY())),
               static_cast<GLsizei>(std::lround(port.size.width)),
               static_cast<GLsizei>(std::lround(port.size.height)));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!s.ready) {
        return;
    }
    if (s.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::lround(s.scissor->minX())),
                  static_cast<GLint>(std::lround(s.scissor->minY())),
                  static_cast<GLsizei>(std::lround(s.scissor->size.width)),
                  static_cast<GLsizei>(std::lround(s.scissor->size.height)));
    }
    s.releaseDeadTextures();

    const std::vector<Quad>& quads = queue.quads();
    if (quads.empty()) {
        return;
    }
    s.staging.resize(quads.size() * 4);
    for (size_t i = 0; i < quads.size(); ++i) {
        std::memcpy(&s.staging[i * 4], quads[i].corners, sizeof(quads[i].corners));
    }
    s.streamVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);

    glUseProgram(s.program.program);
    const Size design = view.designSize();
    glUniform2f(s.program.scale, 2.f / design.width, 2.f / design.height);
    glUniform2f(s.program.offset, -1.f, -1.f);
    glUniform1i(s.program.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(static_cast<GLuint>(s.program.position));
    glEnableVertexAttribArray(static_cast<GLuint>(s.program.texCoord));
    glEnableVertexAttribArray(static_cast<GLuint>(s.program.color));
    glEnable(GL_BLEND);
    // Colour blends with straight alpha; the surface's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const Size pixels = port.size;
    const PixelMapping map{port.minX(), port.minY(), pixels.width / design.width,
                           pixels.height / design.height};
    size_t first = 0;
    while (first < quads.size()) {
        const Texture* texture = quads[first].texture;
        bool exact = texture != nullptr;
        size_t end = first;
        for (; end < quads.size() && quads[end].texture == texture; ++end) {
            exact = exact && texelPerPixel(quads[end], *texture, map);
        }
        s.bindTexture(texture, exact ? GL_NEAREST : GL_LINEAR);
        for (size_t chunk = first; chunk < end; chunk += kMaxQuadsPerDraw) {
            const size_t count = std::min(kMaxQuadsPerDraw, end - chunk);
            s.pointAttributesAt(chunk);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                           nullptr);
            ++lastDrawCalls_;
        }
        first = end;
    }
}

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
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, image rows top-down: turned over in place, so a large surface
    // needs one frame's worth of memory, not two. The picture on screen is opaque.
    for (size_t top = 0, bottom = static_cast<size_t>(h) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), w, h, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        SDL_RWclose(out);
        log(LogLevel::Error, "RENDER", std::string("cannot wrap the frame: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        log(LogLevel::Error, "RENDER", "cannot write " + shown + ": " + IMG_GetError());
    }
    return saved;
}

}  // namespace engine
