// Window layouts: a grid whose children are proxies into template files, turned into the
// instances they name, with the buttons and sliders registered with the window.
#include <memory>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/slider.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/split.h"
#include "src/engine/window.h"
#include "src/grid/grid.h"

namespace Engine {

namespace {

template <class Type>
Type* As(Actor* actor) {
    return static_cast<Type*>(mflect::object_cast(actor, Type::StaticTypeInfo()));
}

// A proxy whose reference names nothing holds the missing-reference placeholder; the log says
// which, since a screen that looks for its button later would otherwise name only the button.
void CheckReference(const Actor& proxy, const std::string& layout) {
    const std::string reference = proxy.GetExternalReference();
    if (reference.empty()) appAssertionFailed("!actor->GetExternalReference().empty()", __FILE__, __LINE__);
    if (Utils::Split(reference, '>').size() != 2) appAssertionFailed("parts.size() == 2", __FILE__, __LINE__);
    std::string error;
    const std::unique_ptr<Actor> named(Utils::LoadActor(reference, false, &error));
    if (named == nullptr)
        logPrintf("Layout %s: the proxy %s names \"%s\", which %s; the placeholder shows", layout.c_str(),
                  proxy.GetName().c_str(), reference.c_str(),
                  error.empty() ? "names nothing" : ("cannot be read: " + error).c_str());
}

}  // namespace

Actor* Window::LoadLayout(const std::string& path, bool wrap) {
    layoutFiles_ += (layoutFiles_.empty() ? "" : ", ") + path;
    Actor* root = Utils::LoadActor(path, true);
    auto* grid = As<Game::Grid>(root);
    // Every other root would be used as a grid below.
    if (grid == nullptr) appFatalErrorAt("Layout " + path + ": the root is not a Grid", __FILE__, __LINE__);
    auto* wrapper = new TransformActor;
    wrapper->GetSize() = root->GetSize();
    grid->GridVisible = false;
    for (int i = root->GetChildCount() - 1; i >= 0; --i) {
        CheckReference(*root->GetChild(i), path);
        Actor* proxy = root->RemoveChildAt(i);
        auto* proxyTransform = As<TransformActor>(proxy);
        if (proxyTransform == nullptr) appAssertionFailed("proxyTransform != nullptr", __FILE__, __LINE__);
        Actor* instance = proxy->RemoveChildAt(0);
        auto* button = As<Button>(instance);
        if (button != nullptr) buttons_[1].push_back(button);
        if (auto* slider = As<Slider>(instance)) sliders_.push_back(slider);
        if (auto* object = As<Game::GridObject>(instance)) {
            object->DrawGrid = false;
            object->DrawHitBoxes = false;
            object->SetPosition(proxyTransform->GetPosition());
            object->SetUniqueName(proxy->GetName());
            object->CopyPropertiesFrom(proxyTransform);
            object->SetState("", nullptr);
            if (button != nullptr) object->SetState("NORMAL", nullptr);
        } else if (auto* transform = As<TransformActor>(instance)) {
            transform->SetPosition(proxyTransform->GetPosition());
        }
        if (wrap)
            wrapper->InsertChild(instance, 0);
        else
            root->InsertChild(instance, i);
        delete proxy;
    }
    if (!wrap) {
        delete wrapper;
        return root;
    }
    delete root;
    return wrapper;
}

}  // namespace Engine
