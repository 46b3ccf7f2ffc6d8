#pragma once
// A group of object templates for a level editor; the game only reads and keeps it.
#include <string>

#include "src/engine/actor.h"

namespace Game {

class EditorTemplateGroup : public Engine::Actor {
public:
    // The record registered as "EditorTemplateGroup", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // Reflected properties, named as their keys.
    std::string TemplateType;
    std::string BaseImage;
    int PreviewFrame = 0;
};

}  // namespace Game
