#pragma once
// A small actor-like hierarchy registered under test-only names, so that it never meets the
// program's own types; the registry of this test program is linked before any test runs.
#include <memory>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "mflect/json_reader.h"
#include "mflect/property_info.h"
#include "mflect/type_info.h"
#include "src/engine/box.h"
#include "tests/support/reflection_documents.h"

namespace test {

class ProbeActor {
public:
    ProbeActor() = default;
    ProbeActor(const ProbeActor&) = delete;
    ProbeActor& operator=(const ProbeActor&) = delete;
    virtual const mflect::type_info* GetTypeInfo() const;
    virtual ~ProbeActor();

    void AddChild(ProbeActor* child) { children_.emplace_back(child); }
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    ProbeActor* GetChild(int index) const { return children_[static_cast<size_t>(index)].get(); }
    void DeleteChildren() { children_.clear(); }

    std::string Name;
    Deku2D::Vector2 Size{0.0f, 0.0f};

private:
    std::vector<std::unique_ptr<ProbeActor>> children_;
};

class ProbeTransformActor : public ProbeActor {
public:
    const mflect::type_info* GetTypeInfo() const override;
    Deku2D::Vector2 Position{0.0f, 0.0f};
};

class ProbeSpriteActor : public ProbeTransformActor {
public:
    const mflect::type_info* GetTypeInfo() const override;
    std::string SpriteId;
};

class ProbeTextActor : public ProbeTransformActor {
public:
    const mflect::type_info* GetTypeInfo() const override;
    std::string Text;
    // Hides the base's "Name".
    std::string Label;
};

// A class whose type was never registered: its getter finds nothing, once.
class ProbeUnregistered : public ProbeActor {
public:
    const mflect::type_info* GetTypeInfo() const override { return StaticTypeInfo(); }
    static const mflect::type_info* StaticTypeInfo();
};

// A value record with members read through setters and in place.
struct ProbeRecord {
    void SetCorner(const Deku2D::Vector2& corner) { Corner = corner; }
    Deku2D::Vector2 GetCorner() const { return Corner; }

    Deku2D::Vector2 Corner{7.0f, 7.0f};
    Engine::Box Area;
    int Count = 0;
    int Ghost = 0;
    std::vector<Deku2D::Vector2> Points;
};

// A value record whose array takes over the numbers handed to it.
struct ProbeTally {
    void AddMark(int* mark) { Marks.emplace_back(mark); }
    int GetMarkCount() const { return static_cast<int>(Marks.size()); }
    int* GetMark(int index) const { return Marks[static_cast<size_t>(index)].get(); }
    void ClearMarks() { Marks.clear(); }

    std::vector<std::unique_ptr<int>> Marks;
};

}  // namespace test
