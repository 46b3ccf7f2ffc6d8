// A grid object turning into another variant of its template, and the placeholders whose
// non-default values are applied to the object made from a template.
#include <cmath>
#include <set>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/animation/animate.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/reflection/fresh_value.h"
#include "src/grid/grid_object.h"
#include "src/grid/template_path.h"

namespace Game {

namespace {

Engine::TransformActor* AsTransformActor(Engine::Actor* actor) {
    return static_cast<Engine::TransformActor*>(
        mflect::object_cast(actor, Engine::TransformActor::StaticTypeInfo()));
}

// Alpha counts as well, so a part that changes only its opacity still fades.
bool DiffersInAnyChannel(const Engine::Color& a, const Engine::Color& b) {
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

// Each named part of the old visual glides and fades into its namesake in the new object.
void InterpolateParts(const Engine::Actor& oldVisual, const Engine::Actor& replacement, float duration,
                      const std::function<void()>& onFinished) {
    for (int i = 0; i < oldVisual.GetChildCount(); ++i) {
        Engine::TransformActor* from = AsTransformActor(oldVisual.GetChild(i));
        if (from == nullptr || from->GetName().empty()) continue;
        // The kind is tested inside the search, so a namesake that is no transform actor does not
        // end it early.
        Engine::TransformActor* to = AsTransformActor(replacement.FindChildIf(
            [&](Engine::Actor* actor) {
                return actor->GetName() == from->GetName() && AsTransformActor(actor);
            },
            true));
        if (to == nullptr) continue;
        // A shift of 0.01 or less starts no glide: from (10, 20) to (13, 24) the distance is 5 and
        // the part glides, to (10.005, 20) it does not.
        const float dx = to->Position.x - from->Position.x, dy = to->Position.y - from->Position.y;
        if (std::sqrt(dx * dx + dy * dy) > 0.01f)
            Engine::Utils::AnimatePosition(to, {from->Position, to->Position}, duration, 0, nullptr);
        // onFinished runs once for each part that fades: several times, or not at all when no
        // colour differs. The lambda keeps its own copy, since the fade outlasts this call.
        if (DiffersInAnyChannel(from->Color, to->Color))
            Engine::Utils::AnimateColor(to, from->Color, to->Color, duration, 0,
                                        [onFinished](Engine::Animator*) {
                                            if (onFinished) onFinished();
                                        });
    }
}

}  // namespace

// Whatever can fail comes first: until the replacement is known to be a grid object and a parent
// exists, this object is unchanged. The linked worker and the link callback are not handed over.
GridObject* GridObject::TransformTo(const std::function<void()>& onFinished) {
    Engine::Actor* parent = GetParent();
    const std::string reference = TemplatePath(kTemplateFolder, TemplateName + ".json", transformTo_);
    Engine::Actor* loaded = reference.empty() ? nullptr : Engine::Utils::LoadActor(reference, true);
    auto* replacement = static_cast<GridObject*>(mflect::object_cast(loaded, StaticTypeInfo()));
    if (parent == nullptr || replacement == nullptr) {
        logPrintf("GridObject \"%s\": \"%s\" names no grid object to turn into; the object stays",
                  UniqueName.c_str(), reference.c_str());
        delete loaded;
        return nullptr;
    }
    ScheduleDelete();
    // Taken while the object is still a child, so that the replacement fills the same place among
    // its siblings.
    const int index = parent->IndexOf(this);
    replacement->SetUniqueName(UniqueName);
    replacement->SetPosition(Position);
    replacement->TemplateName = TemplateName;
    RemoveFromParent();
    parent->InsertChild(replacement, index);
    replacement->timeoutCallback_ = timeoutCallback_;
    // Name, position, parent and time-out callback are set by now for placing to use; Script
    // follows later, so placing still sees the variant's own.
    replacement->OnPlaced();
    replacement->SetDebugDraw(false);
    replacement->SetUniqueName(UniqueName);
    replacement->Script = Script;
    // The old object's settings decide, not the variant's. Its parts can still be read because its
    // deletion is only scheduled.
    if (InterpolateTransform && visual_ != nullptr)
        InterpolateParts(*visual_, *replacement, InterpolateDuration, onFinished);
    return replacement;
}

void GridObject::CopyPropertiesFrom(Engine::TransformActor* holder) {
    constexpr uint32_t kSkipped = mflect::property_info::flag_array | mflect::property_info::flag_owning;
    for (const mflect::type_info* type = holder->GetTypeInfo();; type = type->base()) {
        for (const auto& [name, property] : type->properties()) {
            if ((property->flags() & kSkipped) != 0) continue;
            // Holds one value of the property's own type; CopyProperty gets it as a bare pointer
            // and has to check types by name.
            Engine::FreshValue value(*property);
            property->get_value(holder, value.out());
            CopyProperty(*property, holder, value.get());
        }
        if (type->base() == type) break;  // the root, "Actor", is its own base
    }
}

void GridObject::CopyProperty(const mflect::property_info& propertyFrom, Engine::TransformActor* holder,
                              void* value) {
    static const std::set<std::string> kNeverApplied = {"Children", "ExternalReference", "Size", "Position"};
    const std::string name = propertyFrom.name();
    // The placeholder's Name becomes the object's UniqueName. This comes before the default test,
    // so an empty Name is written too.
    if (name == "Name") {
        if (const mflect::property_info* unique = GetTypeInfo()->find_property_info("UniqueName"))
            unique->set_value(this, value);
        return;
    }
    if (name == "Produces" || name == "Requires") {
        if (propertyFrom.type_name() != std::string("GameResources"))
            appAssertionFailed("propertyInfoFrom->type_name() == std::string(\"GameResources\")", __FILE__,
                               __LINE__);
        // Merged count by count: an object with Food 5 and Wood 3, given Food -1 and Wood 7, ends
        // with 5 and 7. A given 0 does replace the count.
        const auto& override = *static_cast<const GameResources*>(value);
        GameResources merged = GetResources(name);
        const auto keepOr = [](int current, int given) { return given == -1 ? current : given; };
        merged = {keepOr(merged.Food, override.Food), keepOr(merged.Wood, override.Wood),
                  keepOr(merged.Stones, override.Stones), keepOr(merged.Money, override.Money),
                  keepOr(merged.Bombs, override.Bombs)};
        SetResources(name, merged);
        return;
    }
    // Looked up by the object's actual type, so properties of derived classes are found too; a
    // value without a counterpart is dropped silently.
    const mflect::property_info* target = GetTypeInfo()->find_property_info(name);
    if (target == nullptr || kNeverApplied.count(name) != 0 ||
        propertyFrom.has_flag(mflect::property_info::flag_array) ||
        propertyFrom.has_flag(mflect::property_info::flag_owning))
        return;
    // The default is tested on the holder itself, so a key written out with its default value
    // counts as left out: Selectable true cannot override a template's false. A property without a
    // registered default is copied whatever its value.
    const mflect::property_attribute_default* fallback = mflect::find_default_attribute(&propertyFrom);
    if (fallback != nullptr && fallback->is_default(holder)) return;
    // set_value reads the bare pointer as the target's type, so a mismatch, such as an int read as
    // a float, must stop here.
    if (std::string(target->type_name()) != propertyFrom.type_name()) {
        logPrintf("GridObject \"%s\": \"%s\" is %s here and %s in the placeholder; not applied",
                  UniqueName.c_str(), name.c_str(), target->type_name(), propertyFrom.type_name());
        return;
    }
    target->set_value(this, value);
}

}  // namespace Game
