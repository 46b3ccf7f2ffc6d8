#include "src/engine/text_actor.h"

#include "src/engine/localize.h"

namespace Engine {

const mflect::type_info* TextActor::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("TextActor");
    return typeInfo;
}

const mflect::type_info* TextActor::GetTypeInfo() const {
    return StaticTypeInfo();
}

void TextActor::SetText(const std::string& text) {
    Text = text;
    displayText_ = localize_ ? Localize(text) : text;
}

}  // namespace Engine
