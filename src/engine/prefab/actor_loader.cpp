#include "src/engine/prefab/actor_loader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/media/sprite/sprite.h"
#include "mflect/json_reader.h"
#include "mflect/json_shape.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/file_text.h"
#include "src/engine/utils/split.h"

namespace Engine::Utils {

namespace {

// The prototypes hold the pictures of the sprite table they were read under: once that table is
// emptied (the renderer stopped for good and maybe started again) they are read anew, so that no
// copy made afterwards shows a picture that is gone.
std::map<std::string, std::unique_ptr<Actor>>& Prototypes() {
    static std::map<std::string, std::unique_ptr<Actor>> prototypes;
    static int generation = grGetSpriteTableGeneration();
    if (generation != grGetSpriteTableGeneration()) {
        prototypes.clear();
        generation = grGetSpriteTableGeneration();
    }
    return prototypes;
}

// A load that cannot go on: the reason goes to the caller's error text when it gave one (the
// first reason stays), else the fatal report ends the program with the reason, which names the
// file, and the assertion of the expression when there is one.
std::nullptr_t Fail(std::string* error, const std::string& reason, const char* assertion = nullptr) {
    if (error == nullptr) {
        if (assertion != nullptr) appAssertionFailed(reason, assertion, __FILE__, __LINE__);
        appFatalErrorAt(reason, __FILE__, __LINE__);
    }
    if (error->empty()) *error = reason;
    return nullptr;
}

// The references being resolved, outermost first: a reference met again inside its own
// resolution would insert itself without end.
std::vector<std::string>& ResolutionChain() {
    static std::vector<std::string> chain;
    return chain;
}

class ChainLink {
public:
    // linked() is false when the reference is already being resolved.
    ChainLink(const std::string& reference, std::string* error) {
        std::vector<std::string>& chain = ResolutionChain();
        if (std::find(chain.begin(), chain.end(), reference) != chain.end()) {
            std::string text = "Actor reference cycle:";
            for (const std::string& link : chain) text += " \"" + link + "\" >";
            Fail(error, text + " \"" + reference + "\"");
            return;
        }
        chain.push_back(reference);
        linked_ = true;
    }
    ~ChainLink() {
        if (linked_) ResolutionChain().pop_back();
    }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

    bool linked() const { return linked_; }

private:
    bool linked_ = false;
};

// Fills the object from the document; false when the reader refuses it. A value the reader
// could only meet on its fatal path, which names neither file nor member, is refused before
// reading, naming both.
bool ReadDocument(void* object, const std::string& typeName, std::string& text, const std::string& path,
                  std::string* error) {
    if (const std::string fault = mflect::find_shape_fault(text.c_str(), typeName); !fault.empty()) {
        Fail(error, "Can't read " + path + ": " + fault);
        return false;
    }
    try {
        mflect::deserialize_string(object, typeName, text.data());
    } catch (const std::runtime_error& refusal) {
        Fail(error, "Can't read " + path + ": " + refusal.what());
        return false;
    }
    return true;
}

const mflect::type_info* RootType(const std::string& text, const std::string& path, std::string* error) {
    std::string typeName;
    try {
        typeName = mflect::read_type_name(text.c_str());
    } catch (const std::runtime_error& refusal) {
        return Fail(error, "Can't read " + path + ": " + refusal.what());
    }
    const mflect::type_info* typeInfo = mflect::type_info::find_type_info(typeName);
    if (typeInfo == nullptr)
        return Fail(error, path + ": the root type \"" + typeName + "\" is not registered",
                    "typeInfo != nullptr");
    if (!typeInfo->is_kind_of(mflect::type_info::find_type_info("Actor")))
        return Fail(error, path + ": the root type \"" + typeName + "\" is not an actor type",
                    "typeInfo->is_kind_of(mflect::type_info::find_type_info(\"Actor\"))");
    return typeInfo;
}

std::string ReadFile(const std::string& path, std::string* error) {
    std::string text;
    switch (ReadFileText(path, text)) {
        case FileTextStatus::Missing:
            Fail(error, "File doesn't exist: " + path);
            break;
        case FileTextStatus::Empty:
            Fail(error, "File is empty: " + path, "bufferSize > 0 && buffer != nullptr");
            break;
        case FileTextStatus::Read:
            text.resize(std::strlen(text.c_str()));  // the document ends at its first zero byte
            break;
    }
    return text;
}

std::unique_ptr<Actor> ReadActorFile(const std::string& path, std::string* error) {
    std::string text = ReadFile(path, error);
    if (error != nullptr && !error->empty()) return nullptr;
    const mflect::type_info* typeInfo = RootType(text, path, error);
    if (typeInfo == nullptr) return nullptr;
    std::unique_ptr<Actor> root(static_cast<Actor*>(typeInfo->create_instance()));
    if (!ReadDocument(root.get(), typeInfo->name(), text, path, error)) return nullptr;
    return root;
}

// A reference that names nothing shows the placeholder picture.
Actor* MakeMissingReferencePlaceholder() {
    auto* placeholder = new SpriteActor();
    placeholder->SetSpriteId("EDITOR_EXTERNAL_MISSING");
    return placeholder;
}

// The prototype of the file, read and cached on first use; null when it cannot be read.
const Actor* CachedPrototype(const std::string& file, std::string* error) {
    auto& prototypes = Prototypes();
    if (const auto cached = prototypes.find(file); cached != prototypes.end()) return cached->second.get();
    std::unique_ptr<Actor> root = ReadActorFile(file, error);
    return root != nullptr ? prototypes.emplace(file, std::move(root)).first->second.get() : nullptr;
}

}  // namespace

Actor* LoadActor(const std::string& path, bool resolve, std::string* error) {
    std::unique_ptr<ChainLink> link = resolve ? std::make_unique<ChainLink>(path, error) : nullptr;
    if (link != nullptr && !link->linked()) return nullptr;
    const std::vector<std::string> pathParts = Split(path, '>');
    if (pathParts.empty() || pathParts.size() > 2)
        return Fail(error, "\"" + path + "\" is not a file name and one child path",
                    "pathParts.size() > 0 && pathParts.size() < 3");
    const std::string& file = pathParts[0];
    const std::string childPath = pathParts.size() == 2 ? pathParts[1] : std::string();

    std::unique_ptr<Actor> result;
    if (childPath.empty() && Prototypes().count(file) == 0) {
        result = ReadActorFile(file, error);  // a fresh tree that only this caller has
    } else if (const Actor* prototype = CachedPrototype(file, error)) {
        const Actor* found = childPath.empty() ? prototype : prototype->FindChild(childPath, false, error);
        if (found != nullptr) result.reset(found->Clone());
    }

    if (resolve && result != nullptr) {
        result->ResolveExternalReferences(error);
        if (error != nullptr && !error->empty()) return nullptr;
        result->NotifyLoaded();
    }
    return result.release();
}

Actor* LoadActorOrLog(const std::string& path) {
    std::string error;
    Actor* actor = LoadActor(path, true, &error);
    if (!error.empty() || actor == nullptr) {
        logPrintf("\"%s\" is left out: %s\n", path.c_str(),
                  error.empty() ? "it names nothing" : error.c_str());
        delete actor;
        return nullptr;
    }
    return actor;
}

void ClearActorCache() {
    Prototypes().clear();
}

void LoadObject(void* object, const std::string& typeName, const std::string& path) {
    std::string text = LoadFileText(path, __FILE__, __LINE__);
    ReadDocument(object, typeName, text, path, nullptr);
}

}  // namespace Engine::Utils

namespace Engine {

void Actor::ResolveExternalReferences(std::string* error) {
    std::deque<Actor*> queue{this};
    while (!queue.empty()) {
        Actor* actor = queue.front();
        queue.pop_front();
        if (actor->ExternalReference.empty()) {
            queue.insert(queue.end(), actor->children_.begin(), actor->children_.end());
            continue;
        }
        Actor* inserted = Utils::LoadActor(actor->ExternalReference, true, error);
        if (error != nullptr && !error->empty()) return;
        actor->InsertChild(inserted != nullptr ? inserted : Utils::MakeMissingReferencePlaceholder(), 0);
    }
}

}  // namespace Engine
