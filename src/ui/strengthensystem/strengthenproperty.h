#pragma once
#include <string>

#include "StructDefines/stItem.h"

namespace client {

// The current strengthening bonus of an equipment part: its level and the
// property string of what it adds.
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
    // A value of the property string by effect attribute code.
    int arrtoValue(int code, bool max = true) const { return stItem::propertyValue(prop, code, max); }
};

} // namespace client
