/*
 * Turns the bytes of an XML font into an sFontNGDescription in one pass over the document.
 * ParseFontNG reads the attributes of the font element first, then the pages, then the symbols.
 * That order matters, because the biggest code sizes the glyph table and the page count decides
 * which symbols are accepted. Faults in the document as a whole end the parse with a result code,
 * while a bad symbol is only counted and logged at the end.
 */
#include "engine/media/font/font_ng_description.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"

namespace {

// Judges by the first character alone, so "1", "true" and "Yes" are true and "on" is false. A
// missing attribute reads as "", whose first character is the terminator, and so is false.
bool ReadBool(const pugi::xml_attribute& attribute) {
    const char first = attribute.as_string("")[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

// Visits child elements of any name and passes over comments and text. A missing section arrives
// as a null node, which has no children, so nothing is visited.
template <class Visit>
void ForEachElement(const pugi::xml_node& parent, Visit visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) visit(child);
    }
}

}  // namespace

eFontNGParse ParseFontNG(const void* data, size_t size, const std::string& path, sFontNGDescription& out) {
    out = sFontNGDescription();
    pugi::xml_document document;
    if (size == 0 || !document.load_buffer(data, size)) return eFontNGParse::NotXml;
    const pugi::xml_node font = document.child("font");
    if (!font) return eFontNGParse::NoFont;
    out.name = font.attribute("name").as_string("");
    out.number = font.attribute("number").as_int(0);
    out.biggest = font.attribute("biggest").as_int(0);
    // Has to precede the table's allocation, which this value sizes. 0 is accepted and gives a
    // table of one entry.
    if (out.biggest < 0 || out.biggest > kFontMaxCode) {
        logPrintf("Font %s: biggest code %d is outside 0..%d", platform::NativePath(path).c_str(),
                  out.biggest, kFontMaxCode);
        return eFontNGParse::NoFont;
    }
    out.states = ReadBool(font.attribute("states"));
    // Clamped before narrowing: 40000 becomes 32767, where a bare cast would wrap it to -25536.
    out.lineSpacing =
        static_cast<int16_t>(std::clamp(font.attribute("lineSpacing").as_int(0), -32768, 32767));
    out.spacing = static_cast<float>(font.attribute("spacing").as_int(0));

    ForEachElement(font.child("textures"), [&](const pugi::xml_node& page) {
        out.pages.push_back({page.attribute("name").as_string(""), page.attribute("width").as_int(0),
                             page.attribute("height").as_int(0)});
    });

    // One more than the biggest code, so that the biggest code is itself a valid index: 255 gives
    // 256 entries.
    out.glyphs.assign(static_cast<size_t>(out.biggest) + 1, sFontGlyph{0, 0, 0.0f, 0.0f, 0, 0, 0, 0});
    const int pageCount = static_cast<int>(out.pages.size());
    int badCodes = 0, badPages = 0;
    ForEachElement(font.child("symbols"), [&](const pugi::xml_node& symbol) {
        // A symbol without a code attribute reads as code 0 and fills that entry. When two symbols
        // share a code, the later one overwrites the earlier.
        const int code = symbol.attribute("code").as_int(0);
        const int page = symbol.attribute("tex").as_int(0);
        if (code < 0 || code > out.biggest) {
            ++badCodes;
            return;
        }
        // -1 is let through as the mark of a glyph without a page, which the text drawing shows as
        // a filled box.
        if (page != -1 && (page < 0 || page >= pageCount)) {
            ++badPages;
            return;
        }
        sFontGlyph& glyph = out.glyphs[static_cast<size_t>(code)];
        glyph.page = page;
        glyph.x = symbol.attribute("x").as_int(0);
        glyph.y = symbol.attribute("y").as_int(0);
        glyph.left = static_cast<float>(symbol.attribute("left").as_int(0));
        glyph.width = symbol.attribute("width").as_int(0);
        glyph.right = static_cast<float>(symbol.attribute("right").as_int(0));
        glyph.height = symbol.attribute("height").as_int(0);
        glyph.yOffset = symbol.attribute("yOffset").as_int(0);
    });
    if (badCodes > 0) {
        logPrintf("Font %s: %d symbols with a code outside 0..%d were skipped",
                  platform::NativePath(path).c_str(), badCodes, out.biggest);
    }
    if (badPages > 0) {
        logPrintf("Font %s: %d symbols naming a page the font does not have were skipped",
                  platform::NativePath(path).c_str(), badPages);
    }
    return eFontNGParse::Ok;
}
