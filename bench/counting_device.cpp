/*
 * Wraps a real graphics device so that each draw can be measured on the CPU and, on request,
 * recorded as a scene that can be saved to a file. Textures and buffers are handed out as shadows
 * that copy what is written through their locks, because the draws are worked out from those
 * copies. State setters note what a draw depends on and forward the call; a draw turns its
 * primitives into vertex numbers, places them in back-buffer pixels and adds up the clipped areas.
 * BeginScene clears the running tally and decides what this frame records, and Present publishes
 * the results, so draws belong between the two.
 */
#include "bench/counting_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/media/render/backend.h"

using namespace platform::gpu;

namespace bench {

// A buffer that keeps a copy of what was written into it, so that draws can be read back.
class CountingDevice::ShadowBuffer final : public Buffer {
public:
    // The size is read from inner_, not from the parameter, which has been moved from by then.
    // This relies on inner_ being declared before copy_, since members are initialised in
    // declaration order.
    explicit ShadowBuffer(std::unique_ptr<Buffer> inner) : inner_(std::move(inner)), copy_(inner_->Size()) {}
    int Size() const override { return inner_->Size(); }
    void* Lock(int offset, int size, uint32_t flags) override {
        locked_ = static_cast<uint8_t*>(inner_->Lock(offset, size, flags));
        offset_ = offset;
        // A size of 0 stands for the rest of the buffer: offset 40 in a buffer of 100 bytes gives
        // 60.
        size_ = size == 0 ? Size() - offset : size;
        return locked_;
    }
    void Unlock() override {
        // The copy is taken before the inner Unlock, while the locked pointer may still be read. A
        // lock that returned null leaves the copy as it was.
        if (locked_) std::memcpy(copy_.data() + offset_, locked_, static_cast<size_t>(size_));
        locked_ = nullptr;
        inner_->Unlock();
    }
    bool IsLocked() const override { return inner_->IsLocked(); }
    Buffer* Inner() const { return inner_.get(); }
    const uint8_t* Data() const { return copy_.data(); }

private:
    std::unique_ptr<Buffer> inner_;
    std::vector<uint8_t> copy_;
    uint8_t* locked_ = nullptr;
    int offset_ = 0, size_ = 0;
};

// A texture that keeps a copy of its first level.
class CountingDevice::ShadowTexture final : public Texture {
public:
    explicit ShadowTexture(std::unique_ptr<Texture> inner) : inner_(std::move(inner)) {}
    int Width() const override { return inner_->Width(); }
    int Height() const override { return inner_->Height(); }
    int Levels() const override { return inner_->Levels(); }
    Format GetFormat() const override { return inner_->GetFormat(); }
    // Treated as a lock of the full rectangle, so that UnlockLevel has one path for both kinds of
    // lock. The size is that of level 0, the only level Track remembers.
    void* LockLevel(int level, int* pitch, uint32_t flags) override {
        int lockedPitch = 0;
        void* pixels = inner_->LockLevel(level, &lockedPitch, flags);
        return Track(level, {0, 0, Width(), Height()}, pixels, lockedPitch, pitch);
    }
    void* LockRect(int level, const Rect& rect, int* pitch, uint32_t flags) override {
        int lockedPitch = 0;
        void* pixels = inner_->LockRect(level, rect, &lockedPitch, flags);
        return Track(level, rect, pixels, lockedPitch, pitch);
    }
    // The locked rectangle of level 0 goes into the copy, which is zeros where nothing was locked.
    void UnlockLevel(int level) override {
        // Runs before the inner unlock because it reads through the locked pointer. Other levels,
        // and locks that gave no pointer, change neither the copy nor the version.
        if (level == 0 && locked_ && lockedPitch_ > 0) {
            // The series looks textures up by pointer and version, so a new version makes the next
            // recorded draw store the pixels again.
            ++version_;
            // The pixel size comes from the locked pitch: a lock 64 pixels wide with a pitch of
            // 256 gives 4 bytes. The copy's own rows are packed, so pitch_ is that size times the
            // texture's width and can differ from the locked pitch.
            const size_t bytesPerPixel = lockedPitch_ / lockedRect_.width;
            pitch_ = static_cast<int>(bytesPerPixel) * Width();
            copy_.resize(static_cast<size_t>(pitch_) * Height());
            for (int row = 0; row < lockedRect_.height; ++row) {
                std::memcpy(copy_.data() + static_cast<size_t>(lockedRect_.y + row) * pitch_ +
                                lockedRect_.x * bytesPerPixel,
                            locked_ + static_cast<size_t>(row) * lockedPitch_,
                            lockedRect_.width * bytesPerPixel);
            }
        }
        if (level == 0) locked_ = nullptr;
        inner_->UnlockLevel(level);
    }
    Texture* Inner() const { return inner_.get(); }
    // Counts the writes into level 0.
    int Version() const { return version_; }

    // Level 0 as red, green, blue, alpha; white where the format is not one of 32-bit ARGB.
    SceneTexture Pixels() const {
        // Filled with 255 first, so the early return below yields an opaque white texture of the
        // right size.
        SceneTexture out{Width(), Height(),
                         std::vector<uint8_t>(static_cast<size_t>(Width()) * Height() * 4, 255)};
        const Format format = GetFormat();
        if (copy_.empty() || (format != Format::A8R8G8B8 && format != Format::X8R8G8B8)) return out;
        for (int y = 0; y < Height(); ++y) {
            const uint8_t* in = copy_.data() + static_cast<size_t>(y) * pitch_;
            uint8_t* to = out.pixels.data() + static_cast<size_t>(y) * Width() * 4;
            for (int x = 0; x < Width(); ++x, in += 4, to += 4) {
                // The copy holds blue, green, red, alpha in memory order, so red and blue change
                // places. The X8 format has no meaningful alpha byte and is made opaque.
                to[0] = in[2];
                to[1] = in[1];
                to[2] = in[0];
                to[3] = format == Format::A8R8G8B8 ? in[3] : 255;
            }
        }
        return out;
    }

private:
    // Remembers a level 0 lock for UnlockLevel and hands the caller the pitch and pointer of the
    // inner texture. The caller may pass a null pitch, which is why both lock methods use a local
    // one for the inner call.
    void* Track(int level, const Rect& rect, void* pixels, int lockedPitch, int* pitch) {
        if (level == 0) {
            locked_ = static_cast<const uint8_t*>(pixels);
            lockedRect_ = rect;
            lockedPitch_ = lockedPitch;
        }
        if (pitch) *pitch = lockedPitch;
        return pixels;
    }

    std::unique_ptr<Texture> inner_;
    const uint8_t* locked_ = nullptr;
    Rect lockedRect_;
    int lockedPitch_ = 0;
    int pitch_ = 0;  // of the copy
    std::vector<uint8_t> copy_;
    int version_ = 0;
};

namespace {

// The counting device constructed last, or null once that one is destroyed. It is not owned here.
CountingDevice* current = nullptr;

Matrix identity() {
    Matrix out{};
    for (int i = 0; i < 4; ++i) out.m[i][i] = 1.0f;
    return out;
}

// Points are row vectors in place(), so the product applies a first and then b.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) out.m[r][c] += a.m[r][k] * b.m[k][c];
    return out;
}

struct Point {
    double x, y;
};

// The area of a triangle's part inside the rectangle (Sutherland-Hodgman against its four sides).
double coveredArea(const Point (&triangle)[3], double left, double top, double right, double bottom) {
    // For the triangle (0,0), (10,0), (0,10) and a right side at 5, with the other sides not
    // cutting it, the polygon becomes (0,0), (5,0), (5,5), (0,10) and the area 37.5 instead of 50.
    std::vector<Point> polygon(triangle, triangle + 3), next;
    // Walks the edges of the polygon, keeping each start point that is inside and adding the
    // crossing point where an edge changes sides. A polygon clipped away entirely stays empty
    // through the later sides, and the modulo is never reached with a size of 0.
    const auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) next.push_back(a);
            if (inside(a) != inside(b)) next.push_back(cross(a, b));
        }
        polygon.swap(next);
    };
    // The division is sound because cross is called just for edges with one end on each side of
    // the line, so a.x and b.x differ. The same holds for y in atY.
    const auto atX = [](double x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](double y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clip([&](Point p) { return p.x >= left; }, atX(left));
    clip([&](Point p) { return p.x <= right; }, atX(right));
    clip([&](Point p) { return p.y >= top; }, atY(top));
    clip([&](Point p) { return p.y <= bottom; }, atY(bottom));
    // The shoelace sum gives twice the signed area. Its sign depends on the winding, so the
    // absolute value is taken and triangles facing either way count alike.
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// The vertex numbers of the triangles of `count` primitives from `first` on.
std::vector<int> triangleVertices(Primitive type, int count, const std::function<int(int)>& vertexAt) {
    // The result holds three entries per triangle, with vertexAt turning a corner's position in
    // the draw into a vertex number. Two primitives give corners 0 1 2 3 4 5 as a list, 0 1 2 1 2
    // 3 as a strip and 0 1 2 0 2 3 as a fan. Every second strip triangle keeps its reversed
    // winding, which does not affect the area.
    std::vector<int> out;
    for (int p = 0; p < count; ++p) {
        int corners[3];
        if (type == Primitive::TriangleList) {
            corners[0] = 3 * p, corners[1] = 3 * p + 1, corners[2] = 3 * p + 2;
        } else if (type == Primitive::TriangleStrip) {
            corners[0] = p, corners[1] = p + 1, corners[2] = p + 2;
        } else if (type == Primitive::TriangleFan) {
            corners[0] = 0, corners[1] = p + 1, corners[2] = p + 2;
        } else {
            return out;  // points and lines cover no area worth counting
        }
        for (const int corner : corners) out.push_back(vertexAt(corner));
    }
    return out;
}

// Values are written as their bytes in memory, so a reader needs the same type sizes, struct
// layout and byte order.
template <class T>
void put(std::FILE* file, const T& value) {
    std::fwrite(&value, sizeof value, 1, file);
}
template <class T>
void putAll(std::FILE* file, const std::vector<T>& values) {
    put(file, static_cast<uint64_t>(values.size()));
    std::fwrite(values.data(), sizeof(T), values.size(), file);
}
template <class T>
bool get(std::FILE* file, T& value) {
    return std::fread(&value, sizeof value, 1, file) == 1;
}
template <class T>
bool getAll(std::FILE* file, std::vector<T>& values) {
    uint64_t size = 0;
    // The element count is bounded before resize, so a damaged file cannot ask for an enormous
    // allocation.
    if (!get(file, size) || size > (1u << 28)) return false;
    values.resize(size);
    return std::fread(values.data(), sizeof(T), size, file) == size;
}

}  // namespace

// A scene is stored as a series of one frame, so both kinds share one file format.
bool Scene::Write(const std::string& path) const {
    SceneSeries series{width, height, textures, {draws}};
    return series.Write(path);
}

// Reads into a local series first, so this scene stays untouched on failure. A file with any
// number of frames other than one is refused.
bool Scene::Read(const std::string& path) {
    SceneSeries series;
    if (!series.Read(path) || series.frames.size() != 1) return false;
    width = series.width, height = series.height;
    textures = std::move(series.textures);
    draws = std::move(series.frames[0]);
    return true;
}

namespace {

// The order of fields here and in putDraws has to match getTextures and getDraws, as the file
// carries no tags to tell them apart.
void putTextures(std::FILE* file, const std::vector<SceneTexture>& textures) {
    put(file, static_cast<uint64_t>(textures.size()));
    for (const SceneTexture& texture : textures) {
        put(file, texture.width);
        put(file, texture.height);
        putAll(file, texture.pixels);
    }
}

void putDraws(std::FILE* file, const std::vector<SceneDraw>& draws) {
    put(file, static_cast<uint64_t>(draws.size()));
    for (const SceneDraw& draw : draws) {
        put(file, draw.texture);
        put(file, draw.sourceBlend);
        put(file, draw.destinationBlend);
        putAll(file, draw.triangles);
    }
}

bool getTextures(std::FILE* file, std::vector<SceneTexture>& textures) {
    uint64_t count = 0;
    // Once whole is false the && chain stops further reads, and the loop merely runs out. The
    // pixel count must equal width * height * 4, so a 2 x 3 texture needs exactly 24 bytes.
    bool whole = get(file, count) && count < 4096;
    textures.assign(whole ? count : 0, {});
    for (SceneTexture& texture : textures)
        whole = whole && get(file, texture.width) && get(file, texture.height) &&
                getAll(file, texture.pixels) &&
                texture.pixels.size() == static_cast<size_t>(texture.width) * texture.height * 4;
    return whole;
}

bool getDraws(std::FILE* file, std::vector<SceneDraw>& draws, size_t textures) {
    uint64_t count = 0;
    // The texture count is cast to int in the check below so that the comparison is signed: -1,
    // meaning no texture, passes, whereas as an unsigned value it would be huge and fail.
    bool whole = get(file, count) && count < (1u << 20);
    draws.assign(whole ? count : 0, {});
    for (SceneDraw& draw : draws)
        whole = whole && get(file, draw.texture) && get(file, draw.sourceBlend) &&
                get(file, draw.destinationBlend) && getAll(file, draw.triangles) &&
                draw.texture < static_cast<int>(textures);
    return whole;
}

}  // namespace

bool SceneSeries::Write(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    put(file, width);
    put(file, height);
    // Textures go before the frames because the reader checks each draw's texture index against
    // their count.
    putTextures(file, textures);
    put(file, static_cast<uint64_t>(frames.size()));
    for (const std::vector<SceneDraw>& frame : frames) putDraws(file, frame);
    return std::fclose(file) == 0;
}

bool SceneSeries::Read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint64_t count = 0;
    // Reads straight into the members, so after a false return they may hold part of a file and
    // should not be used.
    bool whole = get(file, width) && get(file, height) && getTextures(file, textures) && get(file, count) &&
                 count < (1u << 16);
    frames.assign(whole ? count : 0, {});
    for (std::vector<SceneDraw>& frame : frames) whole = whole && getDraws(file, frame, textures.size());
    std::fclose(file);
    return whole;
}

CountingDevice::CountingDevice(std::unique_ptr<Device> inner)
    : inner_(std::move(inner)), world_(identity()), projection_(identity()) {
    // Until SetViewport is called, draws are clipped to the whole back buffer.
    viewport_ = {0, 0, inner_->BackBufferWidth(), inner_->BackBufferHeight()};
    current = this;
}

CountingDevice::~CountingDevice() {
    // A newer device may have taken over current already; destroying the older one must not clear
    // it.
    if (current == this) current = nullptr;
}

Result CountingDevice::Reset(const PresentParameters& parameters) {
    // The bindings and transforms are forgotten before the inner reset, so no later draw is
    // tallied with buffers or a texture bound earlier. The viewport is set afterwards because the
    // reset can change the back buffer's size.
    vertices_ = indices_ = nullptr;
    texture_ = nullptr;
    world_ = projection_ = identity();
    const Result result = inner_->Reset(parameters);
    viewport_ = {0, 0, inner_->BackBufferWidth(), inner_->BackBufferHeight()};
    return result;
}

// Requests to keep scenes are sampled here and hold for the whole frame, so one that arrives
// halfway through cannot record a frame with its first draws missing. With lastDrawn_ null, a
// first draw with a texture counts as a change and one without does not.
Result CountingDevice::BeginScene() {
    frame_ = {};
    drawnWith_.clear();
    lastDrawn_ = nullptr;
    keeping_ = keepScene_;
    scene_ = {BackBufferWidth(), BackBufferHeight(), {}, {}};
    sceneTextures_.clear();
    inSeries_ = seriesLeft_ > 0;
    if (inSeries_) {
        series_.width = BackBufferWidth(), series_.height = BackBufferHeight();
        // Added even if the frame turns out to have no draws, so the series keeps one entry per
        // recorded frame. tally() appends to this last entry.
        series_.frames.emplace_back();
    }
    return inner_->BeginScene();
}

Result CountingDevice::SetViewport(const Viewport& viewport) {
    viewport_ = viewport;
    return inner_->SetViewport(viewport);
}

Result CountingDevice::SetTransform(TransformKind kind, const Matrix& matrix) {
    (kind == TransformKind::World ? world_ : projection_) = matrix;
    return inner_->SetTransform(kind, matrix);
}

Result CountingDevice::SetRenderState(RenderState state, uint32_t value) {
    // The factors are remembered even while blending is off, since they may be set before it is
    // switched on. tally() decides whether they apply.
    if (state == RenderState::AlphaBlendEnable) blendEnabled_ = value;
    if (state == RenderState::SrcBlend) sourceBlend_ = value;
    if (state == RenderState::DestBlend) destinationBlend_ = value;
    return inner_->SetRenderState(state, value);
}

Result CountingDevice::SetTexture(int stage, Texture* texture) {
    // The cast is unchecked, so a texture must come from this device's CreateTexture. The inner
    // device gets its own object, not the shadow, and null unbinds. Only stage 0 is followed for
    // the tally.
    auto* shadow = static_cast<ShadowTexture*>(texture);
    if (stage == 0) texture_ = shadow;
    return inner_->SetTexture(stage, shadow ? shadow->Inner() : nullptr);
}

Result CountingDevice::SetStreamSource(Buffer* vertices, int stride) {
    // As with textures, the buffer must be one this device created. The stride goes only to the
    // inner device; the tally steps through the copy by kVertexStride.
    vertices_ = static_cast<ShadowBuffer*>(vertices);
    return inner_->SetStreamSource(vertices_ ? vertices_->Inner() : nullptr, stride);
}

Result CountingDevice::SetIndices(Buffer* indices) {
    indices_ = static_cast<ShadowBuffer*>(indices);
    return inner_->SetIndices(indices_ ? indices_->Inner() : nullptr);
}

Result CountingDevice::DrawPrimitive(Primitive type, int startVertex, int primitiveCount) {
    // With counting off, the draw is neither tallied nor recorded into a scene, and costs just the
    // forwarded call.
    if (counting_)
        tally(triangleVertices(type, primitiveCount, [&](int corner) { return startVertex + corner; }));
    return inner_->DrawPrimitive(type, startVertex, primitiveCount);
}

Result CountingDevice::DrawIndexedPrimitive(Primitive type, int baseVertex, int minIndex, int vertexCount,
                                            int startIndex, int primitiveCount) {
    // Indices are read as 16-bit values, hence two bytes each in the count.
    const auto* indices = indices_ ? reinterpret_cast<const uint16_t*>(indices_->Data()) : nullptr;
    const int indexCount = indices_ ? indices_->Size() / 2 : 0;
    if (counting_)
        tally(triangleVertices(type, primitiveCount, [&](int corner) {
            // With startIndex 6 and baseVertex 100, corner 1 reads index 7 and adds 100 to it. A
            // position past the end of the buffer gives -1, which makes tally() drop that
            // triangle; with no index buffer the count is 0, so the null pointer is not read.
            const int at = startIndex + corner;
            return at < indexCount ? baseVertex + indices[at] : -1;
        }));
    return inner_->DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
}

// Needs a bound vertex buffer and a vertex number within it; tally() checks both before calling.
SceneVertex CountingDevice::place(int vertex) const {
    float in[9] = {};
    std::memcpy(in, vertices_->Data() + static_cast<size_t>(vertex) * kVertexStride, sizeof in);
    const Matrix combined = multiply(world_, projection_);
    float clip[4] = {};
    const float point[4] = {in[0], in[1], in[2], 1.0f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) clip[c] += point[k] * combined.m[k][c];
    // A w of 0 is replaced by 1 to keep the divisions below finite.
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    uint32_t colour = 0;
    // The colour is stored as an integer among the floats, so its bits are copied; a conversion
    // from float would change the value.
    std::memcpy(&colour, &in[3], sizeof colour);
    // Maps -1..1 onto the viewport and turns y over, as clip space points up and pixels count
    // down. In an 800 x 600 viewport at the origin, x 0.5 and y 0.5 land on pixel 600, 150.
    return {viewport_.x + (clip[0] / w + 1.0f) / 2.0f * viewport_.width,
            viewport_.y + (1.0f - clip[1] / w) / 2.0f * viewport_.height,
            in[5],
            in[6],
            colour,
            in[7]};
}

// Takes three vertex numbers per triangle, updates the frame's tally and, when recording, builds
// the draw for the series, the single scene or both. A draw without a vertex buffer still counts
// as a draw call.
void CountingDevice::tally(const std::vector<int>& corners) {
    ++frame_.drawCalls;
    if (texture_) drawnWith_.insert(texture_);
    // Going to or from no texture is a change too, though null is not a texture of its own: draws
    // with A, A, none, B give three changes and two textures.
    if (texture_ != lastDrawn_) ++frame_.textureChanges;
    lastDrawn_ = texture_;
    frame_.textures = static_cast<int>(drawnWith_.size());
    if (!vertices_) return;
    const int vertexCount = vertices_->Size() / kVertexStride;
    SceneDraw draw;
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        Point triangle[3];
        SceneVertex placed[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            // Checked before place() reads the copy. One corner out of range leaves the whole
            // triangle out of both the area and the scene.
            inside = inside && corners[t + k] >= 0 && corners[t + k] < vertexCount;
            if (!inside) break;
            placed[k] = place(corners[t + k]);
            triangle[k] = {placed[k].x, placed[k].y};
        }
        if (!inside) continue;
        // Overlapping triangles each add their own area, so the sum can exceed the number of
        // pixels in the viewport.
        frame_.fragments += coveredArea(triangle, viewport_.x, viewport_.y, viewport_.x + viewport_.width,
                                        viewport_.y + viewport_.height);
        // The triangles are recorded whole, not clipped, so whoever redraws them has to clip to
        // the viewport.
        if (keeping_ || inSeries_) draw.triangles.insert(draw.triangles.end(), placed, placed + 3);
    }
    if (blendEnabled_) {
        draw.sourceBlend = sourceBlend_;
        draw.destinationBlend = destinationBlend_;
    }
    if (inSeries_) {
        // A copy, because the single scene below may need the same draw with a texture index of
        // its own.
        SceneDraw kept = draw;
        if (texture_) {
            const std::pair<const ShadowTexture*, int> key{texture_, texture_->Version()};
            const auto known = std::find_if(seriesTextures_.begin(), seriesTextures_.end(),
                                            [&](const auto& entry) { return entry.first == key; });
            // For a texture not seen before, the index is the list's size before the push, which
            // is where its pixels end up. With three textures stored, the new one gets 3.
            kept.texture =
                known != seriesTextures_.end() ? known->second : static_cast<int>(series_.textures.size());
            if (known == seriesTextures_.end()) {
                seriesTextures_.push_back({key, kept.texture});
                series_.textures.push_back(texture_->Pixels());
            }
        }
        series_.frames.back().push_back(std::move(kept));
    }
    if (!keeping_) return;
    if (texture_) {
        const auto known = std::find(sceneTextures_.begin(), sceneTextures_.end(), texture_);
        // Not found means known is the end, whose distance from the start is the index the new
        // entry is about to take. It is computed before push_back, which may invalidate the
        // iterator.
        draw.texture = static_cast<int>(known - sceneTextures_.begin());
        if (known == sceneTextures_.end()) {
            sceneTextures_.push_back(texture_);
            scene_.textures.push_back(texture_->Pixels());
        }
    }
    scene_.draws.push_back(std::move(draw));
}

std::unique_ptr<Texture> CountingDevice::CreateTexture(int width, int height, int levels, Format format) {
    std::unique_ptr<Texture> inner = inner_->CreateTexture(width, height, levels, format);
    // A failed creation is passed on as null, since a shadow forwards its calls to the inner
    // object and cannot work without one. The buffer methods below do the same.
    if (!inner) return nullptr;
    return std::make_unique<ShadowTexture>(std::move(inner));
}

std::unique_ptr<Buffer> CountingDevice::CreateVertexBuffer(int bytes, bool dynamic) {
    std::unique_ptr<Buffer> inner = inner_->CreateVertexBuffer(bytes, dynamic);
    if (!inner) return nullptr;
    return std::make_unique<ShadowBuffer>(std::move(inner));
}

std::unique_ptr<Buffer> CountingDevice::CreateIndexBuffer(int bytes, bool dynamic) {
    std::unique_ptr<Buffer> inner = inner_->CreateIndexBuffer(bytes, dynamic);
    if (!inner) return nullptr;
    return std::make_unique<ShadowBuffer>(std::move(inner));
}

Result CountingDevice::Present() {
    // With counting off, the tally of the last counted frame stays available through LastFrame.
    if (counting_) last_ = frame_;
    // The series countdown moves on here, once per recorded frame, so a frame uses up its place
    // when it is presented.
    if (inSeries_) --seriesLeft_, inSeries_ = false;
    if (keeping_) {
        // The scene is moved out, which is fine because BeginScene assigns a fresh one. Clearing
        // keepScene_ makes the request good for a single frame.
        kept_ = std::move(scene_);
        keepScene_ = keeping_ = false;
    }
    return inner_->Present();
}

void UseCountingDevices() {
    // Affects devices the factory creates after this call; one that already exists is not wrapped.
    grSetDeviceFactory(
        [](const PresentParameters& parameters, std::string* error) -> std::unique_ptr<Device> {
            std::unique_ptr<Device> gl = CreateGLDevice(parameters, error);
            // Null is returned unwrapped because the CountingDevice constructor asks its inner
            // device for the back buffer's size.
            if (!gl) return nullptr;
            return std::make_unique<CountingDevice>(std::move(gl));
        });
}

CountingDevice* CurrentCountingDevice() {
    return current;
}

}  // namespace bench
