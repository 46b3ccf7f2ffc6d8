/*
 * Turns the JSON text of an effect into an EffectDefinition, or into one message saying what was
 * refused and where. ParseEffect parses the text, checks the version, then reads the bitmaps
 * before the emitters, because an emitter's bitmap name is resolved to an index in that list.
 * Fields wraps one JSON object with its path, and its readers return false once they have written
 * the shared error string, so chains of conditions stop at the first problem. The result is built
 * in a local and moved to the caller only when all of it has been read.
 */
#include "engine/platform/particles/effect_parser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace PyroParticles {
namespace {

using rapidjson::Value;

// Counted in bytes, as GetStringLength does, so letters outside ASCII use up more than one.
constexpr size_t kMaxPathLength = 1024;
constexpr size_t kMaxKeywordLength = 16;

// to_chars writes the shortest text that reads back as the same double, at most 24 characters, so
// the buffer cannot run out and the result needs no check.
std::string numberText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// A member name as it may appear in a log line: cut to the longest name the format allows.
std::string shown(const Value& name) {
    return std::string(name.GetString(), std::min<size_t>(name.GetStringLength(), kMaxNameLength));
}

// 32-bit FNV-1a, wrapping in unsigned arithmetic. The cast keeps bytes above 127 from being
// sign-extended, so the hash does not depend on whether char is signed. A change here changes the
// seeds of emitters that give none.
uint32_t nameHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

// The members of one JSON object, read under its field name. Optional members that are absent
// leave their value as it was; the first problem is written to the error and answers false.
class Fields {
public:
    Fields(const Value& object, std::string name, std::string& error)
        : object_(object), name_(std::move(name)), error_(error) {}

    // Within emitters[0], the key size becomes emitters[0].size; the root has an empty name, so
    // its keys stand alone.
    std::string Name(std::string_view key) const {
        return name_.empty() ? std::string(key) : name_ + "." + std::string(key);
    }
    bool Fail(const std::string& field, const std::string& problem) {
        error_ = field + ": " + problem;
        return false;
    }

    // Every member is one of `known`, and none is given twice.
    bool OnlyKnown(std::initializer_list<std::string_view> known) {
        // rapidjson keeps repeated members and FindMember answers the first, so without this check
        // a second value would be ignored silently. The list cannot outgrow known, as an unknown
        // key returns first.
        std::vector<std::string_view> seen;
        for (const auto& member : object_.GetObject()) {
            const std::string_view key(member.name.GetString(), member.name.GetStringLength());
            if (std::find(known.begin(), known.end(), key) == known.end())
                return Fail(Name(shown(member.name)), "is not a field of this format");
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                return Fail(Name(shown(member.name)), "is given twice");
            seen.push_back(key);
        }
        return true;
    }

    // The member, or null when an optional one is absent.
    bool Find(const char* key, bool required, const Value*& value) {
        const auto found = object_.FindMember(key);
        value = found == object_.MemberEnd() ? nullptr : &found->value;
        // True with a null value means an optional member is absent, so callers that pass required
        // as false must test the pointer before using it.
        return value != nullptr || !required || Fail(Name(key), "is missing");
    }

    bool Number(const char* key, float min, float max, bool required, float& out) {
        const Value* value = nullptr;
        if (!Find(key, required, value)) return false;
        return value == nullptr || ToNumber(*value, Name(key), min, max, out);
    }

    bool Numbers(const char* key, float min, float max, bool required, float* out, unsigned count) {
        const Value* value = nullptr;
        if (!Find(key, required, value)) return false;
        if (value == nullptr) return true;
        if (!value->IsArray() || value->Size() != count)
            return Fail(Name(key), "is not a list of " + std::to_string(count) + " numbers");
        // Room for the longest list read here, a colour's four channels; count must not exceed it.
        // Filling it first leaves out untouched when a later item fails, as in [1, "x"].
        float read[4];
        for (unsigned i = 0; i < count; ++i) {
            if (!ToNumber((*value)[i], Name(key) + "[" + std::to_string(i) + "]", min, max, read[i]))
                return false;
        }
        std::copy(read, read + count, out);
        return true;
    }

    bool RangeOf(const char* key, float min, float max, bool required, Range& out) {
        // Starts from the current values, so an absent optional member passes the order check and
        // writes the same pair back. A given [5, 2] is refused, while [5, 5] is allowed.
        float pair[2] = {out.min, out.max};
        if (!Numbers(key, min, max, required, pair, 2)) return false;
        if (pair[0] > pair[1]) return Fail(Name(key), "its first number is above its second");
        out = {pair[0], pair[1]};
        return true;
    }

    bool ColourOf(const char* key, Colour& out) {
        float channels[4] = {out.red, out.green, out.blue, out.alpha};
        if (!Numbers(key, 0, 1, false, channels, 4)) return false;
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

    bool Integer(const char* key, int64_t min, int64_t max, bool required, int64_t& out) {
        const Value* value = nullptr;
        if (!Find(key, required, value)) return false;
        if (value == nullptr) return true;
        // rapidjson stores a number written with a fraction or exponent as a double, so 3.0 is
        // refused here just as 3.5 is.
        if (!value->IsInt64()) {
            return Fail(Name(key), value->IsNumber() ? "is not a whole number between " +
                                                           std::to_string(min) + " and " + std::to_string(max)
                                                     : "is not a number");
        }
        const int64_t number = value->GetInt64();
        if (number < min || number > max)
            return Fail(Name(key), std::to_string(number) + " is outside " + std::to_string(min) + " .. " +
                                       std::to_string(max));
        out = number;
        return true;
    }

    bool Text(const char* key, size_t maxLength, bool required, std::string& out) {
        const Value* value = nullptr;
        if (!Find(key, required, value)) return false;
        if (value == nullptr) return true;
        if (!value->IsString() || value->GetStringLength() == 0 || value->GetStringLength() > maxLength)
            return Fail(Name(key), "is not a text of 1 to " + std::to_string(maxLength) + " characters");
        out.assign(value->GetString(), value->GetStringLength());
        return true;
    }

    // Reads a member object through its own fields.
    bool Nested(const char* key, bool required, const std::function<bool(Fields&)>& read) {
        const Value* value = nullptr;
        if (!Find(key, required, value)) return false;
        if (value == nullptr) return true;
        if (!value->IsObject()) return Fail(Name(key), "is not an object");
        Fields nested(*value, Name(key), error_);
        return read(nested);
    }

private:
    bool ToNumber(const Value& value, const std::string& field, float min, float max, float& out) {
        if (!value.IsNumber()) return Fail(field, "is not a number");
        const double number = value.GetDouble();
        // NaN compares false with both limits and would pass the range check, and the parser lets
        // it through.
        if (!std::isfinite(number)) return Fail(field, "is not a finite number");
        // Compared as double before the cast: 1e300 is refused here, since a double beyond float's
        // range has no defined conversion.
        if (number < min || number > max)
            return Fail(field,
                        numberText(number) + " is outside " + numberText(min) + " .. " + numberText(max));
        out = static_cast<float>(number);
        return true;
    }

    // References only: the JSON document and the error string must outlive this object.
    const Value& object_;
    std::string name_;
    std::string& error_;
};

bool readBlend(Fields& fields, EmitterDefinition& emitter) {
    std::string blend = "normal";
    if (!fields.Text("blend", kMaxKeywordLength, false, blend)) return false;
    using namespace PyroGraphics::BlendFactor;
    if (blend == "normal") {
        emitter.blendSource = SourceAlpha, emitter.blendDestination = InverseSourceAlpha;
    } else if (blend == "additive") {
        // The destination keeps its full weight, so the source only adds light. In the usual sum
        // of source and destination, a source of 0.4 with alpha 0.5 over 0.3 gives 0.5, against
        // 0.35 for normal.
        emitter.blendSource = SourceAlpha, emitter.blendDestination = One;
    } else {
        return fields.Fail(fields.Name("blend"), "'" + blend + "' is neither \"normal\" nor \"additive\"");
    }
    return true;
}

// Reads the kind first, as it decides which other fields are allowed: a circle that gives a width
// is refused for an unknown field. Sizes that do not belong to the kind keep their default of 0.
bool readShape(Fields& shape, EmitterDefinition& emitter) {
    std::string kind;
    if (!shape.Text("kind", kMaxKeywordLength, true, kind)) return false;
    if (kind == "point") {
        emitter.shape = SpawnShape::Point;
        return shape.OnlyKnown({"kind"});
    }
    if (kind == "circle") {
        emitter.shape = SpawnShape::Circle;
        return shape.OnlyKnown({"kind", "radius"}) &&
               shape.Number("radius", 0, kMaxSize, true, emitter.radius);
    }
    if (kind == "box") {
        emitter.shape = SpawnShape::Box;
        return shape.OnlyKnown({"kind", "width", "height"}) &&
               shape.Number("width", 0, kMaxSize, true, emitter.width) &&
               shape.Number("height", 0, kMaxSize, true, emitter.height);
    }
    return shape.Fail(shape.Name("kind"), "'" + kind + "' is not \"point\", \"circle\" or \"box\"");
}

bool readEmitter(Fields& fields, const std::vector<BitmapReference>& bitmaps, EmitterDefinition& emitter) {
    std::string bitmap;
    // -1 marks an absent seed, which a file cannot write because the allowed range starts at 0.
    int64_t cap = 0, seed = -1;
    float gravity[2] = {0, 0};
    // Evaluated left to right, so the first failing field ends the reading and its message stands.
    // Optional fields that are absent keep the defaults of EmitterDefinition; for emissionTime
    // that is infinity, which a file cannot ask for by number because values above 3600 are
    // refused.
    const bool read =
        fields.OnlyKnown({"name", "bitmap", "blend", "rate", "cap", "life", "speed", "direction", "spread",
                          "gravity", "size", "spin", "colour", "shape", "emissionTime", "seed"}) &&
        fields.Text("name", kMaxNameLength, true, emitter.name) &&
        fields.Text("bitmap", kMaxNameLength, true, bitmap) && readBlend(fields, emitter) &&
        fields.Number("rate", 0, kMaxRate, true, emitter.rate) &&
        fields.Integer("cap", 1, kMaxParticles, true, cap) &&
        fields.RangeOf("life", kMinLife, kMaxLife, true, emitter.life) &&
        fields.RangeOf("speed", 0, kMaxSpeed, false, emitter.speed) &&
        fields.Number("direction", -kMaxAngle, kMaxAngle, false, emitter.direction) &&
        fields.Number("spread", 0, 360, false, emitter.spread) &&
        fields.Numbers("gravity", -kMaxSpeed, kMaxSpeed, false, gravity, 2) &&
        fields.Nested("size", true,
                      [&](Fields& size) {
                          return size.OnlyKnown({"start", "end"}) &&
                                 size.RangeOf("start", 0, kMaxSize, true, emitter.startSize) &&
                                 size.RangeOf("end", 0, kMaxSize, true, emitter.endSize);
                      }) &&
        fields.RangeOf("spin", -kMaxAngle, kMaxAngle, false, emitter.spin) &&
        fields.Nested("colour", false,
                      [&](Fields& colour) {
                          // Either end may be left out and then stays opaque white; a missing end
                          // is not copied from start.
                          return colour.OnlyKnown({"start", "end"}) &&
                                 colour.ColourOf("start", emitter.startColour) &&
                                 colour.ColourOf("end", emitter.endColour);
                      }) &&
        fields.Nested("shape", false, [&](Fields& shape) { return readShape(shape, emitter); }) &&
        fields.Number("emissionTime", 0, kMaxEmissionTime, false, emitter.emissionTime) &&
        fields.Integer("seed", 0, UINT32_MAX, false, seed);
    if (!read) return false;
    // With bitmaps smoke and spark in that order, "spark" becomes index 1. A file without bitmaps
    // can therefore have no emitters.
    const auto found = std::find_if(bitmaps.begin(), bitmaps.end(),
                                    [&](const BitmapReference& b) { return b.name == bitmap; });
    if (found == bitmaps.end())
        return fields.Fail(fields.Name("bitmap"), "'" + bitmap + "' is not one of the file's bitmaps");
    emitter.bitmap = static_cast<int>(found - bitmaps.begin());
    emitter.cap = static_cast<int>(cap);
    emitter.gravityX = gravity[0], emitter.gravityY = gravity[1];
    // Without a seed the name's hash stands in, so the same file gives the same seed on each load
    // and differently named emitters rarely share one.
    emitter.seed = seed < 0 ? nameHash(emitter.name) : static_cast<uint32_t>(seed);
    return true;
}

bool readBitmaps(Fields& root, std::vector<BitmapReference>& bitmaps) {
    const Value* list = nullptr;
    if (!root.Find("bitmaps", false, list)) return false;
    if (list == nullptr) return true;
    if (!list->IsObject()) return root.Fail("bitmaps", "is not an object of names and paths");
    if (list->MemberCount() > kMaxBitmaps)
        return root.Fail("bitmaps", "holds more than " + std::to_string(kMaxBitmaps) + " bitmaps");
    for (const auto& member : list->GetObject()) {
        const std::string field = "bitmaps." + shown(member.name);
        BitmapReference bitmap{std::string(member.name.GetString(), member.name.GetStringLength()), ""};
        if (bitmap.name.empty() || bitmap.name.size() > kMaxNameLength)
            return root.Fail(field,
                             "is not a name of 1 to " + std::to_string(kMaxNameLength) + " characters");
        if (!member.value.IsString() || member.value.GetStringLength() == 0 ||
            member.value.GetStringLength() > kMaxPathLength)
            return root.Fail(field,
                             "is not a path of 1 to " + std::to_string(kMaxPathLength) + " characters");
        bitmap.path.assign(member.value.GetString(), member.value.GetStringLength());
        // Repeated names reach this loop as separate members; accepting one would leave an entry
        // that the search by name in readEmitter never finds.
        if (std::any_of(bitmaps.begin(), bitmaps.end(), [&](const auto& b) { return b.name == bitmap.name; }))
            return root.Fail(field, "is named twice");
        bitmaps.push_back(std::move(bitmap));
    }
    return true;
}

bool readEmitters(Fields& root, EffectDefinition& effect, std::string& error) {
    const Value* list = nullptr;
    if (!root.Find("emitters", true, list)) return false;
    if (!list->IsArray()) return root.Fail("emitters", "is not a list");
    if (list->Size() > kMaxEmitters)
        return root.Fail("emitters", "holds more than " + std::to_string(kMaxEmitters) + " emitters");
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string field = "emitters[" + std::to_string(i) + "]";
        if (!(*list)[i].IsObject()) return root.Fail(field, "is not an object");
        Fields fields((*list)[i], field, error);
        // Fresh on each pass, so that absent optional fields take the defaults and not the
        // previous emitter's values.
        EmitterDefinition emitter;
        if (!readEmitter(fields, effect.bitmaps, emitter)) return false;
        const auto same = [&](const EmitterDefinition& e) { return e.name == emitter.name; };
        // EffectFile::CreateEmitter takes the first emitter with a matching name, so a second one
        // of that name could not be created.
        if (std::any_of(effect.emitters.begin(), effect.emitters.end(), same))
            return root.Fail(field + ".name", "'" + emitter.name + "' names an earlier emitter too");
        effect.emitters.push_back(std::move(emitter));
    }
    return true;
}

}  // namespace

bool ParseEffect(const char* text, size_t size, EffectDefinition& effect, std::string& error) {
    rapidjson::Document document;
    // Iterative parsing: no depth of nesting can exhaust the stack. NaN and Infinity are let
    // through to be refused under their field's name.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag>(text, size);
    if (document.HasParseError()) {
        error = "JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(document.GetParseError());
        return false;
    }
    if (!document.IsObject()) {
        error = "(the whole file): is not an object";
        return false;
    }
    Fields root(document, "", error);
    EffectDefinition read;
    int64_t version = 0;
    if (!root.OnlyKnown({"version", "bitmaps", "emitters"}) ||
        !root.Integer("version", 0, INT32_MAX, true, version))
        return false;
    // Checked before bitmaps and emitters are read, so a file with version 2 and the known
    // top-level fields is refused for its version, not for something inside them.
    if (version != kEffectVersion)
        return root.Fail("version", std::to_string(version) + " is not a version this kit reads (" +
                                        std::to_string(kEffectVersion) + ")");
    if (!readBitmaps(root, read.bitmaps) || !readEmitters(root, read, error)) return false;
    effect = std::move(read);
    return true;
}

}  // namespace PyroParticles
