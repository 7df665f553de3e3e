#pragma once
#include <string>

namespace client {

class StructBase;

// The descriptor of one field of a record.
struct stStructInfo {
    std::string szName;
    int nType = 0;
    int nPosition = 0;        // offset of the field in its record, in bytes
    int nLen = 0;             // width in bytes
    StructBase* obj = nullptr; // nested record held in the field; not owned

    void clear()
    {
        szName.clear();
        nType = 0;
        nPosition = 0;
        nLen = 0;
        obj = nullptr;
    }
};

} // namespace client
