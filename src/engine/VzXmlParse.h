#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace client {

// Readers of XML attribute texts, with the rule that the layout reader of the
// UI manager uses too: the whole number at the start of the text (blanks
// skipped, an optional sign, then decimal digits or "0x" and hexadecimal
// digits), 0 when the text is empty, absent or starts with no number.
class VzXmlParse {
public:
    static int getIntFromXmlString(std::string_view text);
    static int getIntFromXmlString(const pugi::xml_attribute& attribute);
    // The same number without the cut to int (colours 0xFFFFFFFF); nullopt
    // when the text starts with no number.
    static std::optional<int64_t> leadingInteger(std::string_view text);
};

} // namespace client
