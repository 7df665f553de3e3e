#pragma once
#include <string_view>

#include <pugixml.hpp>

#include "engine/XmlObject.h"

namespace client {

// The object tree of an XML document: the document element with its
// attributes and children (see XmlObject). An empty document gives an empty
// object.
XmlObject XmltoObject(const pugi::xml_document& document);
XmlObject XmltoObject(const pugi::xml_node& element);
// Parses the text first; markup that does not parse gives a log line and the
// part read before the fault.
XmlObject XmltoObject(std::string_view xmlText);

} // namespace client
