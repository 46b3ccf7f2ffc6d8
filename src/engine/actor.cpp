#include "engine/actor.h"

namespace Engine {

MFLECT_DEFINE_GET_TYPE_INFO(Actor, "Actor")

Actor::~Actor() = default;

}  // namespace Engine
