/*
 * Keeps child elements grouped by tag in a map, with a separate list recording the order in which
 * tags first appeared. A lookup that misses returns a reference to a shared empty constant rather
 * than to a temporary.
 */
#include "engine/XmlObject.h"

namespace client {

namespace {
const std::string kEmpty;
const std::vector<XmlObject> kNone;
} // namespace

const std::string& XmlObject::attr(std::string_view name) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? kEmpty : it->second;
}

const std::vector<XmlObject>& XmlObject::children(std::string_view tagName) const {
    auto it = children_.find(tagName);
    return it == children_.end() ? kNone : it->second;
}

const XmlObject* XmlObject::child(std::string_view tagName) const {
    const auto& list = children(tagName);
    return list.empty() ? nullptr : &list.front();
}

void XmlObject::addChild(XmlObject c) {
    auto it = children_.find(c.tag);
    if (it == children_.end()) {
        order_.push_back(c.tag);
        it = children_.emplace(c.tag, std::vector<XmlObject>{}).first;
    }
    // Moved last, since c.tag is read above. The vector may reallocate here, which invalidates
    // pointers child() gave for this tag.
    it->second.push_back(std::move(c));
}

} // namespace client
