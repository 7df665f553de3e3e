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
    // What the property string gives the attribute; 0 when it gives nothing.
    int arrtoValue(int code, std::string_view side = "") const;
};

} // namespace client
