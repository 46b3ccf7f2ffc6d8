#include "src/engine/prefab/actor_loader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "mflect/json_reader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/file_text.h"
#include "src/engine/utils/split.h"

namespace Engine::Utils {

namespace {

std::map<std::string, std::unique_ptr<Actor>>& Prototypes() {
    static std::map<std::string, std::unique_ptr<Actor>> prototypes;
    return prototypes;
}

// The references being resolved, outermost first: a reference met again inside its own
// resolution would insert itself without end.
std::vector<std::string>& ResolutionChain() {
    static std::vector<std::string> chain;
    return chain;
}

class ChainLink {
public:
    explicit ChainLink(const std::string& reference) {
        std::vector<std::string>& chain = ResolutionChain();
        if (std::find(chain.begin(), chain.end(), reference) != chain.end()) {
            std::string text = "Actor reference cycle:";
            for (const std::string& link : chain) text += " \"" + link + "\" >";
            appFatalErrorAt(text + " \"" + reference + "\"", __FILE__, __LINE__);
        }
        chain.push_back(reference);
    }
    ~ChainLink() { ResolutionChain().pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;
};

// Fills the object from the document; a document the reader refuses is fatal with the file's
// name and the reader's text.
void ReadDocument(void* object, const std::string& typeName, std::string& text, const std::string& path) {
    try {
        mflect::deserialize_string(object, typeName, text.data());
    } catch (const std::runtime_error& error) {
        appFatalErrorAt("Can't read " + path + ": " + error.what(), __FILE__, __LINE__);
    }
}

const mflect::type_info* RootType(const std::string& text, const std::string& path) {
    std::string typeName;
    try {
        typeName = mflect::read_type_name(text.c_str());
    } catch (const std::runtime_error& error) {
        appFatalErrorAt("Can't read " + path + ": " + error.what(), __FILE__, __LINE__);
    }
    const mflect::type_info* typeInfo = mflect::type_info::find_type_info(typeName);
    QZ_ASSERT(typeInfo != nullptr);
    QZ_ASSERT(typeInfo->is_kind_of(mflect::type_info::find_type_info("Actor")));
    return typeInfo;
}

Actor* ReadActorFile(const std::string& path) {
    std::string text = LoadFileText(path, __FILE__, __LINE__);
    text.resize(std::strlen(text.c_str()));  // the document ends at its first zero byte
    const mflect::type_info* typeInfo = RootType(text, path);
    auto* root = static_cast<Actor*>(typeInfo->create_instance());
    ReadDocument(root, typeInfo->name(), text, path);
    return root;
}

// A reference that names nothing shows the placeholder picture.
Actor* MakeMissingReferencePlaceholder() {
    auto* placeholder = new SpriteActor();
    placeholder->SetSpriteId("EDITOR_EXTERNAL_MISSING");
    return placeholder;
}

}  // namespace

Actor* LoadActor(const std::string& path, bool resolve) {
    std::unique_ptr<ChainLink> link = resolve ? std::make_unique<ChainLink>(path) : nullptr;
    const std::vector<std::string> pathParts = Split(path, '>');
    QZ_ASSERT(pathParts.size() > 0 && pathParts.size() < 3);
    const std::string& file = pathParts[0];
    const std::string childPath = pathParts.size() == 2 ? pathParts[1] : std::string();

    Actor* result = nullptr;
    auto& prototypes = Prototypes();
    const Actor* prototype = nullptr;
    if (const auto cached = prototypes.find(file); cached != prototypes.end())
        prototype = cached->second.get();
    else if (childPath.empty())
        result = ReadActorFile(file);  // a fresh tree that only this caller has
    else
        prototype = prototypes.emplace(file, ReadActorFile(file)).first->second.get();
    if (prototype != nullptr) {
        const Actor* found = childPath.empty() ? prototype : prototype->FindChild(childPath, false);
        if (found != nullptr) result = found->Clone();
    }

    if (resolve && result != nullptr) {
        result->ResolveExternalReferences();
        result->NotifyLoaded();
    }
    return result;
}

void ClearActorCache() {
    Prototypes().clear();
}

void LoadObject(void* object, const std::string& typeName, const std::string& path) {
    std::string text = LoadFileText(path, __FILE__, __LINE__);
    ReadDocument(object, typeName, text, path);
}

}  // namespace Engine::Utils

namespace Engine {

void Actor::ResolveExternalReferences() {
    std::deque<Actor*> queue{this};
    while (!queue.empty()) {
        Actor* actor = queue.front();
        queue.pop_front();
        if (actor->ExternalReference.empty()) {
            queue.insert(queue.end(), actor->children_.begin(), actor->children_.end());
            continue;
        }
        Actor* inserted = Utils::LoadActor(actor->ExternalReference, true);
        actor->InsertChild(inserted != nullptr ? inserted : Utils::MakeMissingReferencePlaceholder(), 0);
    }
}

}  // namespace Engine
