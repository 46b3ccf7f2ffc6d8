#pragma once
// Actor trees from JSON files, and references into them: a file name alone, or a file name,
// '>' and a child path (the FindChild syntax, searched from the file's root without recursion).
//
// Files loaded with a child path are read and parsed once per run: their root stays in a
// program-wide cache of prototypes, which are never drawn, updated or changed; every use gets
// a clone.
#include <string>

#include "src/engine/actor.h"

namespace Engine::Utils {

// The tree a reference names, owned by the caller; null when the child path names nothing.
// With resolve, its external references are resolved and NotifyLoaded has run. A reference of
// more than two parts, a missing or empty file, a document the reader refuses, a root type
// that is not registered or not an actor type, a child index out of range and a reference that
// resolving leads back to are fatal; with error given (an empty text), each answers null with
// the reason (the file named) in *error instead, for the references that resolving meets too,
// and nothing that failed is cached. *error stays empty when the load succeeds.
Actor* LoadActor(const std::string& path, bool resolve, std::string* error = nullptr);
// The resolved tree a reference names, or null after a log line naming the reference and the
// reason: for a template whose loss only leaves its effect out.
Actor* LoadActorOrLog(const std::string& path);
// Deletes every cached prototype.
void ClearActorCache();

// Fills an existing reflected object of the named type from a JSON file; nothing is cached.
// A missing or empty file is fatal.
void LoadObject(void* object, const std::string& typeName, const std::string& path);

}  // namespace Engine::Utils
