// Feeds arbitrary text to the JSON object reader for a registered type. The fuzz types accept
// every property operation and have a text form, so whatever the document holds, the reader may
// only throw its own exceptions: any other way out is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "mflect/json_reader.h"
#include "mflect/registration.h"
#include "src/engine/reflection/engine_types.h"

namespace {

// X is registered in place and Y is not, so one small structure takes both ways of filling a
// member.
struct FuzzPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The deleted copies still let StringToType<FuzzNode> return {}, because the result is built
// directly in the caller's object.
class FuzzNode {
public:
    FuzzNode() = default;
    FuzzNode(const FuzzNode&) = delete;
    FuzzNode& operator=(const FuzzNode&) = delete;
    virtual const mflect::type_info* GetTypeInfo() const;
    // Must stay virtual: a FuzzLeaf root is held and deleted through a FuzzNode pointer.
    virtual ~FuzzNode() = default;

    std::string name;
    std::string label;
    int count = 0;
    bool flag = false;
    FuzzPoint point;
    FuzzPoint corner;
    std::unique_ptr<FuzzNode> child;
    // Registered as an array but with room for one node, so pushing a second node deletes the
    // first.
    std::unique_ptr<FuzzNode> children;
    FuzzPoint points;
    std::string words;
};

class FuzzLeaf : public FuzzNode {
public:
    const mflect::type_info* GetTypeInfo() const override;
    int depth = 0;
};

const mflect::type_info* FuzzNode::GetTypeInfo() const {
    // Looked up once, on the first call, and kept even if the answer was null. The registry
    // therefore has to be final before anything asks a node for its type.
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("FuzzNode");
    return typeInfo;
}

const mflect::type_info* FuzzLeaf::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("FuzzLeaf");
    return typeInfo;
}

}  // namespace

// The fuzz types have a text form (ignored), so a string for a structured value is no fault.
template <>
FuzzPoint mflect::StringToType<FuzzPoint>(const std::string&) {
    return {};
}
template <>
FuzzNode mflect::StringToType<FuzzNode>(const std::string&) {
    return {};
}
template <>
FuzzLeaf mflect::StringToType<FuzzLeaf>(const std::string&) {
    return {};
}

namespace {

// Every operation works on the one member: a scalar keeps the last value set or appended, an
// owning member takes over the node handed to it.
template <auto Member>
class AnyProperty : public mflect::property_info {
    using owner_type = typename mflect::member_traits<decltype(Member)>::owner_type;
    using value_type = typename mflect::member_traits<decltype(Member)>::value_type;
    // The object must really be an owner_type, as nothing checks the cast. For the inherited
    // properties of a FuzzLeaf, the FuzzNode base has to sit at the leaf's own address, as single
    // inheritance places it.
    static value_type& member(void* object) { return static_cast<owner_type*>(object)->*Member; }
    static const value_type& member(const void* object) {
        return static_cast<const owner_type*>(object)->*Member;
    }

    static void store(void* object, void* value) {
        // Chosen at compile time, since assigning one unique_ptr from another const one would not
        // compile. The owning branch keeps the pointer and deletes the node held before; the other
        // copies the value and leaves the source with the caller.
        if constexpr (std::is_same_v<value_type, std::unique_ptr<FuzzNode>>)
            member(object).reset(static_cast<FuzzNode*>(value));
        else
            member(object) = *static_cast<const value_type*>(value);
    }

public:
    void set_value(void* object, void* value) const override { store(object, value); }
    void push_value(void* object, void* element) const override { store(object, element); }
    void get_value(const void* object, void** out) const override { copy_out(object, out); }
    void get_value(const void* object, void** out, int) const override { copy_out(object, out); }
    // Hands out the address of the member itself, so writes through it change the object without a
    // set_value.
    void get_value_inplace(void* object, void** out) const override { *out = &member(object); }
    int array_size(const void* object) const override { return 1; }
    // Leaves the member as it was; an owned node is freed by the next store or with its parent.
    void clear(void*) const override {}

private:
    // Assigns to *out, so the caller must supply a constructed value there. For an owning member
    // nothing is written, as a unique_ptr cannot be copied.
    static void copy_out(const void* object, void** out) {
        if constexpr (!std::is_same_v<value_type, std::unique_ptr<FuzzNode>>)
            *static_cast<value_type*>(*out) = member(object);
    }
};

constexpr uint32_t kInPlace = mflect::property_info::flag_in_place;
constexpr uint32_t kArray = mflect::property_info::flag_array;
constexpr uint32_t kOwning = mflect::property_info::flag_owning;

MFLECT_REGISTER_FIRST(Engine::RegisterEngineTypes)

MFLECT_VALUE_TYPE(FuzzPoint, FuzzPoint)
MFLECT_PROPERTY_RECORD(FuzzPoint, X, float, kInPlace, AnyProperty<&FuzzPoint::x>)
MFLECT_PROPERTY_RECORD(FuzzPoint, Y, float, 0, AnyProperty<&FuzzPoint::y>)

MFLECT_HIERARCHY_TYPE(FuzzNode, FuzzNode, FuzzNode)
MFLECT_PROPERTY_RECORD(FuzzNode, Name, string, 0, AnyProperty<&FuzzNode::name>)
MFLECT_PROPERTY_RECORD(FuzzNode, Label, string, kInPlace, AnyProperty<&FuzzNode::label>)
MFLECT_PROPERTY_RECORD(FuzzNode, Count, int, kInPlace, AnyProperty<&FuzzNode::count>)
MFLECT_PROPERTY_RECORD(FuzzNode, Flag, bool, 0, AnyProperty<&FuzzNode::flag>)
MFLECT_PROPERTY_RECORD(FuzzNode, Point, FuzzPoint, kInPlace, AnyProperty<&FuzzNode::point>)
MFLECT_PROPERTY_RECORD(FuzzNode, Corner, FuzzPoint, 0, AnyProperty<&FuzzNode::corner>)
MFLECT_PROPERTY_RECORD(FuzzNode, Child, FuzzNode, kOwning, AnyProperty<&FuzzNode::child>)
MFLECT_PROPERTY_RECORD(FuzzNode, Children, FuzzNode, kArray | kOwning, AnyProperty<&FuzzNode::children>)
MFLECT_PROPERTY_RECORD(FuzzNode, Points, FuzzPoint, kArray, AnyProperty<&FuzzNode::points>)
MFLECT_PROPERTY_RECORD(FuzzNode, Words, string, kArray, AnyProperty<&FuzzNode::words>)
MFLECT_HIERARCHY_TYPE(FuzzLeaf, FuzzLeaf, FuzzNode)
MFLECT_PROPERTY_RECORD(FuzzLeaf, Depth, int, kInPlace, AnyProperty<&FuzzLeaf::depth>)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once, before the first input, so the cached type lookups find the finished registry.
    mflect::finalize_registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // An odd first byte picks the leaf: '{' is 0x7B, so a bare object fills a FuzzLeaf, while a
    // leading space (0x20) gives a FuzzNode. An empty input counts as even without reading
    // data[0].
    const bool leaf = size > 0 && (data[0] & 1) != 0;
    // The two calls have their own try blocks, so a type name that is refused does not keep the
    // text from the full reader.
    try {
        mflect::read_type_name(text.c_str());
    } catch (const std::runtime_error&) {
    }
    try {
        std::unique_ptr<FuzzNode> root(leaf ? new FuzzLeaf : new FuzzNode);
        // The type name has to match the object created above, because the properties cast the
        // bare pointer. The text goes in as a writable copy, never the fuzzer's own constant
        // bytes.
        mflect::deserialize_string(root.get(), leaf ? "FuzzLeaf" : "FuzzNode", text.data());
    } catch (const std::runtime_error&) {
    }
    return 0;
}
