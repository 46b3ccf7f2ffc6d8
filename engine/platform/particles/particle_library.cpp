// The library object: effect files read once per path, and the device every emitter draws with.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/particles/effect_file.h"
#include "engine/platform/particles/effect_parser.h"
#include "engine/platform/particles/pyro_library.h"

namespace PyroParticles {
namespace {

using namespace PyroGraphics;

// Keeps each effect that was read successfully under its exact path string, and owns the vertex
// buffer. Device and buffer sit in a context shared with the objects made here, so a change made
// by Init or Done reaches them all at once.
class ParticleLibrary final : public IPyroParticleLibrary {
public:
    explicit ParticleLibrary(PyroHost host)
        : host_(std::move(host)), context_(std::make_shared<RenderContext>()) {}
    ~ParticleLibrary() override { Done(); }

    // Anything held from an earlier Init is released first, so a failed call leaves the library
    // without device, buffer or cached effects.
    int Init(IDevice* device, int flags) override {
        Done();
        IVertexBuffer2* buffer = nullptr;
        // A device may answer success and still leave the buffer null when memory ran out, so both
        // are tested.
        if (device == nullptr ||
            device->CreateVertexBuffer2(&buffer, kBufferVertices, kVertexBytes, 0) != kResultOk ||
            buffer == nullptr) {
            host_.log("Pyro: the graphics device gave no vertex buffer; particles are not drawn");
            return kResultFailed;
        }
        context_->device = device;
        context_->buffer = buffer;
        return kResultOk;
    }

    // Can be called repeatedly, as the buffer is nulled after its release. Emitters still alive
    // find a null device and draw nothing; clearing the cache drops only the library's share of
    // each effect.
    void Done() override {
        if (context_->buffer != nullptr) context_->buffer->Release();
        context_->buffer = nullptr;
        context_->device = nullptr;
        effects_.clear();
    }

    // A null path counts as an empty name. Failures are not cached, so a later call for the same
    // path reads the file again, while a hit touches no file. Every successful call makes a new
    // file object over the shared effect.
    IPyroFile* LoadPyroFile(const char* path) override {
        const std::string name = path != nullptr ? path : "";
        auto found = effects_.find(name);
        if (found == effects_.end()) {
            std::shared_ptr<const LoadedEffect> effect = Read(name);
            if (!effect) return nullptr;
            found = effects_.emplace(name, std::move(effect)).first;
        }
        return new EffectFile(context_, found->second);
    }

private:
    // All or nothing: one bad bitmap refuses the whole effect.
    std::shared_ptr<const LoadedEffect> Read(const std::string& path) {
        std::vector<uint8_t> bytes;
        if (!host_.readFile(path, kMaxEffectBytes, bytes))
            return Refuse(path, "the file is missing, unreadable or longer than " +
                                    std::to_string(kMaxEffectBytes) + " bytes");
        auto effect = std::make_shared<LoadedEffect>();
        std::string problem;
        if (!ParseEffect(reinterpret_cast<const char*>(bytes.data()), bytes.size(), effect->definition,
                         problem))
            return Refuse(path, problem);
        for (const BitmapReference& reference : effect->definition.bitmaps) {
            PyroBitmap bitmap;
            problem = ReadBitmap(reference.path, bitmap);
            if (!problem.empty())
                return Refuse(path, "bitmaps." + reference.name + ": '" + reference.path + "' " + problem);
            // Appending in definition order keeps an emitter's bitmap number valid as an index
            // into this list.
            effect->bitmaps.push_back(std::move(bitmap));
        }
        return effect;
    }

    // Empty when the bitmap was read, else what is wrong with it.
    std::string ReadBitmap(const std::string& path, PyroBitmap& bitmap) {
        std::vector<uint8_t> bytes;
        if (!host_.readFile(path, kMaxBitmapBytes, bytes))
            return "is missing, unreadable or longer than " + std::to_string(kMaxBitmapBytes) + " bytes";
        if (!host_.decodeBitmap(path, bytes, bitmap)) return "does not decode";
        // The sides are checked before they are multiplied below, so a negative or huge size never
        // reaches the byte count.
        if (bitmap.width < 1 || bitmap.height < 1 || bitmap.width > kMaxBitmapSide ||
            bitmap.height > kMaxBitmapSide)
            return "is " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
                   " pixels, outside 1 .. " + std::to_string(kMaxBitmapSide) + " a side";
        // Four bytes a pixel, so 64 x 32 must give exactly 8192 bytes.
        if (bitmap.pixels.size() !=
            static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4)
            return "decoded into a wrong number of bytes";
        return "";
    }

    // Returns null so that Read can log and fail in one statement.
    std::shared_ptr<const LoadedEffect> Refuse(const std::string& path, const std::string& problem) {
        host_.log("Pyro effect " + path + " refused: " + problem);
        return nullptr;
    }

    PyroHost host_;
    std::shared_ptr<RenderContext> context_;
    // Holds no null entries, because LoadPyroFile returns before inserting a failed read.
    std::map<std::string, std::shared_ptr<const LoadedEffect>> effects_;
};

}  // namespace

// The three callbacks are tested here because the library calls them without checking. A refusal
// is silent, since the log itself may be the one that is absent.
IPyroParticleLibrary* CreateParticleLibrary(uint32_t version, int options, PyroHost host) {
    if (version != kPyroVersion || (options & kOptionCopyingBuffers) == 0 || !host.readFile ||
        !host.decodeBitmap || !host.log)
        return nullptr;
    return new ParticleLibrary(std::move(host));
}

}  // namespace PyroParticles
