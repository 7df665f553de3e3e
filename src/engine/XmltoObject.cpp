/*
 * Copies a pugixml tree into XmlObject values by recursion. The overloads all end in the one
 * taking a node, which starts build() at depth 0 and logs at most one warning however many
 * branches were cut. The result owns its strings, so it outlives the document parsed from a text.
 */
#include "engine/XmltoObject.h"

#include <string>

#include "platform/Log.h"

namespace client {

namespace {
std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// No real document nests this deep; a damaged file that does is cut here
// rather than running the stack out.
constexpr int kMaxDepth = 256;

XmlObject build(const pugi::xml_node& element, int depth, bool& cut) {
    XmlObject o;
    if (!element) return o;
    o.tag = element.name();
    // A repeated attribute name keeps its last value.
    for (const pugi::xml_attribute& a : element.attributes()) o.attributes[a.name()] = a.value();
    std::string text;
    for (const pugi::xml_node& c : element.children()) {
        if (c.type() == pugi::node_element) {
            // The root has depth 0, so depths 0 to 255 are kept and a child at 256 is dropped with
            // everything below it.
            if (depth + 1 >= kMaxDepth) cut = true;
            else o.addChild(build(c, depth + 1, cut));
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            // Pieces around child elements are joined without a separator: "ab" before a child and
            // "cd" after it give "abcd".
            text += c.value();
        }
    }
    o.text = trimmed(text);
    return o;
}
} // namespace

XmlObject XmltoObject(const pugi::xml_node& element) {
    bool cut = false;
    XmlObject o = build(element, 0, cut);
    if (cut)
        platform::logWarn("xml", "<" + o.tag + "> nests deeper than " + std::to_string(kMaxDepth) +
                                     " levels; the deeper elements are left out");
    return o;
}

XmlObject XmltoObject(const pugi::xml_document& document) { return XmltoObject(document.document_element()); }

XmlObject XmltoObject(std::string_view xmlText) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!r)
        platform::logWarn("xml", std::string("XML does not parse (") + r.description() + " at byte " +
                                     std::to_string(r.offset) + "); using what was read before");
    return XmltoObject(doc);
}

} // namespace client
