#pragma once

namespace client {

// An equipment part's strengthening level.
struct strengthstruct {
    int Index = 0;
    int Strengthlevel = 0;
    strengthstruct(int index, int level) : Index(index), Strengthlevel(level) {}
    void setLevel(int level) { Strengthlevel = level; }
};

} // namespace client
