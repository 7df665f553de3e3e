#pragma once
#include <string>
#include <string_view>

namespace client {

// The current strengthening bonus of an equipment part as the server
// reports it: the part, its level and the property string of what the level
// adds ("type=value" pairs joined by "*").
struct strengthenproperty {
    int part = 0;
    int level = 0;
    std::string prop;

    strengthenproperty() = default;
    strengthenproperty(int p, int l, std::string s) : part(p), level(l), prop(std::move(s)) {}
    void setValue(int p, int l, std::string s)
    {
        part = p;
        level = l;
        prop = std::move(s);
    }
    // The property type code of an effect attribute code (1 to 22) and side:
    // "max" asks for the upper end of a range (codes 1 to 5), anything else
    // for the lower end; 0 outside the map.
    static int propertyType(int code, std::string_view side);
    // What the property string gives the attribute; 0 when it gives nothing.
    int arrtoValue(int code, std::string_view side = "") const;
};

} // namespace client
