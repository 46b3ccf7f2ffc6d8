#include "src/widgets/resource_front_end.h"

#include <cstring>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "mflect/utils.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/texture_handle.h"
#include "src/engine/utils/data_file.h"
#include "src/engine/utils/split.h"

namespace Game::ResourceFrontEnd {

namespace {

constexpr const char* kManifestFile = "res/json/resources.json";

// The manifest is the program's own file: a name given twice ends the program, naming it.
[[noreturn]] void RefuseRepeated(const char* what, const std::string& name, const char* assertion) {
    appAssertionFailed(std::string(kManifestFile) + ": the " + what + " \"" + name + "\" is given twice",
                       assertion, __FILE__, __LINE__);
}

bool IsType(const BaseResource& element, const char* name) {
    const mflect::type_info* type = element.GetTypeInfo();
    return type != nullptr && std::strcmp(type->name(), name) == 0;
}

// The delays of the frames, in hundredths of a second, as far as the list gives them.
std::vector<int> FrameDelays(const std::string& list) {
    std::vector<int> delays;
    for (const std::string& piece : Engine::Utils::Split(list, ','))
        delays.push_back(mflect::StringToType<int32_t>(piece));
    return delays;
}

// The picture file: the PNG, else the JPEG, else none.
std::string ImageFile(const std::string& path) {
    return Engine::Utils::FirstExistingFile({path + ".png", path + ".jpg"});
}

// More cells than any picture the texture layer accepts could give whole pixels to.
constexpr int64_t kMaxCells = 65536;

// Why the entry's counts cannot cut its picture into frames, or "" when they can: every cell
// needs a pixel each way, and a sequence at least one frame. `width` and `height` are 0 for a
// picture that could not be read, whose counts are then only held to 1 and more.
std::string CountFault(const Image& image, int width, int height) {
    // A limit of 0 is none: the count only has to be 1 or more.
    const auto beyond = [](const char* name, int count, int limit, const char* pixels) -> std::string {
        if (count >= 1 && (limit == 0 || count <= limit)) return "";
        const std::string text = std::string(name) + " " + std::to_string(count);
        if (limit == 0) return text + " is below 1";
        return text + " is no count from 1 to the picture's " + std::to_string(limit) + " pixels " + pixels;
    };
    for (const std::string& fault :
         {beyond("Rows", image.Rows, height, "high"), beyond("Cols", image.Cols, width, "wide"),
          beyond("FramesPerSequence", image.FramesPerSequence, 0, ""), beyond("Total", image.Total, 0, "")})
        if (!fault.empty()) return fault;
    if (int64_t{image.Rows} * image.Cols > kMaxCells)
        return std::to_string(image.Rows) + " x " + std::to_string(image.Cols) + " cells are more than " +
               std::to_string(kMaxCells);
    return "";
}

// One frame of the missing-texture picture in one sequence that does not loop.
Engine::Sprite MissingPicture() {
    Engine::Sprite placeholder;
    placeholder.AddFrame(Engine::Frame("", 0, 0, 1, 1));
    placeholder.AddSequence(Engine::Sequence{{0}, false});
    return placeholder;
}

int FramesPerSequence(const Image& image, int cells) {
    int count = image.FramesPerSequence;
    if (count == 1) count = image.Total;
    if (count == 1) count = cells;
    return count < cells ? count : cells;
}

}  // namespace

MFLECT_DEFINE_GET_TYPE_INFO(BaseResource, "BaseResource")
MFLECT_DEFINE_GET_TYPE_INFO(SetDefaults, "SetDefaults")
MFLECT_DEFINE_GET_TYPE_INFO(Sound, "Sound")
MFLECT_DEFINE_GET_TYPE_INFO(Font, "Font")
MFLECT_DEFINE_GET_TYPE_INFO(Image, "Image")
MFLECT_DEFINE_GET_TYPE_INFO(Resources, "Resources")
MFLECT_DEFINE_GET_TYPE_INFO(ResourceManifest, "ResourceManifest")

BaseResource::~BaseResource() = default;

BaseResource* Resources::GetElement(int index) const {
    QZ_ASSERT(index >= 0 && index < GetElementCount());
    return Elements[static_cast<size_t>(index)];
}

ResourceManifest::~ResourceManifest() {
    for (Resources& section : ResourceSections) {
        for (BaseResource* element : section.Elements) delete element;
    }
    imageDictionary_.clear();
    soundDictionary_.clear();
}

Resources ResourceManifest::GetSection(int index) const {
    QZ_ASSERT(index >= 0 && index < GetSectionCount());
    return ResourceSections[static_cast<size_t>(index)];
}

void ResourceManifest::Load() {
    Engine::Utils::LoadObject(this, "ResourceManifest", kManifestFile);
    Index();
}

void ResourceManifest::Index() {
    sprites_.clear();
    std::string folder, prefix;
    for (Resources& section : ResourceSections) {
        for (BaseResource* c : section.Elements) {
            if (IsType(*c, "SetDefaults")) {
                folder = c->Path;
                prefix = static_cast<SetDefaults*>(c)->IdPrefix;
                continue;
            }
            c->Id = prefix + c->Id;
            c->Path = folder + "/" + c->Path;
            if (IsType(*c, "Image")) {
                if (imageDictionary_[c->GetId()] != nullptr)
                    RefuseRepeated("image id", c->GetId(), "imageDictionary_[c->GetId()] == nullptr");
                imageDictionary_[c->GetId()] = static_cast<Image*>(c);
            } else if (IsType(*c, "Sound")) {
                if (soundDictionary_[c->GetPath() + ".ogg"] != nullptr)
                    RefuseRepeated("sound", c->GetPath(),
                                   "soundDictionary_[c->GetPath() + \".ogg\"] == nullptr");
                soundDictionary_[c->GetPath() + ".ogg"] = static_cast<Sound*>(c);
            }
        }
    }
}

bool ResourceManifest::HasImage(const std::string& id) const {
    return imageDictionary_.count(id) != 0;
}

Engine::Sprite ResourceManifest::GetSprite(const std::string& id) const {
    const auto found = imageDictionary_.find(id);
    if (found != imageDictionary_.end()) {
        Engine::Sprite::Lists& shared = sprites_[id];
        if (std::optional<Engine::Sprite> sprite = Engine::Sprite::OnPublished(shared)) return *sprite;
        Engine::Sprite sprite = CreateSprite(found->second);
        shared = sprite.Publish();
        return sprite;
    }
    return MissingPicture();
}

bool ResourceManifest::HasSound(const std::string& fileName) const {
    return soundDictionary_.count(fileName) != 0;
}

Sound ResourceManifest::GetSound(const std::string& fileName) const {
    const auto found = soundDictionary_.find(fileName);
    return found != soundDictionary_.end() ? *found->second : Sound();
}

ResourceManifest& GetManifest() {
    static ResourceManifest manifest;
    return manifest;
}

Engine::Sprite CreateSprite(const Image* image) {
    QZ_ASSERT(image != nullptr);
    const std::vector<int> delays = FrameDelays(image->PerFrameDelay);
    const bool byColumn = image->Mode == "ver";
    if (!byColumn && image->Mode != "hor") appFatalErrorAt("Invalid Image Mode", __FILE__, __LINE__);
    // "" when neither file exists: the frames show the missing picture.
    const std::string file = ImageFile(image->Path);
    const bool there = !file.empty();
    // The entry names its picture without the extension, so a missing one may be either file.
    const std::string named = there ? file : image->Path + ".png or " + image->Path + ".jpg";
    if (!there)
        logPrintf("%s: the image %s: no file %s; it shows the missing picture", kManifestFile,
                  image->Id.c_str(), named.c_str());
    const Engine::TextureHandle picture(file);
    const std::string fault =
        CountFault(*image, there ? picture.GetWidth() : 0, there ? picture.GetHeight() : 0);
    if (!fault.empty()) {
        // The sprite actors and meshes of the picture need a frame to draw and to seek into.
        logPrintf("%s: the image %s (%s): %s; it shows the missing picture", kManifestFile, image->Id.c_str(),
                  named.c_str(), fault.c_str());
        return MissingPicture();
    }
    Engine::Sprite sprite;
    const int rows = image->Rows, columns = image->Cols;
    const int cells = rows * columns;
    const int perSequence = FramesPerSequence(*image, cells);
    Engine::Sequence sequence;
    for (int k = 0; k < cells; ++k) {
        const int column = byColumn ? k / rows : k % columns;
        const int row = byColumn ? k % rows : k / columns;
        Engine::Frame frame(file, column, row, columns, rows);
        const int delay =
            k < static_cast<int>(delays.size()) ? delays[static_cast<size_t>(k)] : image->FrameDelay;
        frame.delay_ = static_cast<float>(delay) / 100.0f;
        sprite.AddFrame(frame);
        sequence.Frames.push_back(k);
        if ((k + 1) % perSequence == 0) {
            sequence.Loop = image->Anim == "loop";
            sprite.AddSequence(sequence);
            sequence = Engine::Sequence();
        }
    }
    return sprite;
}

}  // namespace Game::ResourceFrontEnd
