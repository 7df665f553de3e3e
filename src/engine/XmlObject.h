#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// A plain object tree of an XML element: its attributes as texts, its child
// elements by tag name (several of one tag in document order) and its text.
class XmlObject {
public:
    std::string tag;
    std::map<std::string, std::string, std::less<>> attributes;
    std::string text; // the element's own text content, trimmed

    // The attribute's text, or the empty text when it is absent.
    const std::string& attr(std::string_view name) const;
    bool hasAttr(std::string_view name) const { return attributes.find(name) != attributes.end(); }
    // A flag attribute: true only for the text "true".
    bool flag(std::string_view name) const { return attr(name) == "true"; }

    // Every child of the tag, in document order (none: empty).
    const std::vector<XmlObject>& children(std::string_view tagName) const;
    // The first child of the tag, or nullptr.
    const XmlObject* child(std::string_view tagName) const;
    // Tags of the children, in order of first appearance.
    const std::vector<std::string>& childTags() const { return order_; }

    void addChild(XmlObject child);

private:
    std::map<std::string, std::vector<XmlObject>, std::less<>> children_;
    std::vector<std::string> order_;
};

} // namespace client
