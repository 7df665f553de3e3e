#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "StructDefines/stMinimapDoor.h"

namespace client {

// The minimap doors of one map.
struct stmapDoorMap {
    std::vector<std::shared_ptr<stMinimapDoor>> m_MapDoor;

    // One door per part of `linkdata` split at "|"; empty parts and parts that
    // are not "name#x#y" are left out (the caller logs how many).
    static stmapDoorMap fromLinkdata(std::string_view linkdata, int* dropped = nullptr) {
        stmapDoorMap m;
        int bad = 0;
        size_t start = 0;
        while (start <= linkdata.size()) {
            size_t end = linkdata.find('|', start);
            if (end == std::string_view::npos) end = linkdata.size();
            std::string_view part = linkdata.substr(start, end - start);
            if (!part.empty()) {
                if (auto d = stMinimapDoor::fromText(part)) m.m_MapDoor.push_back(std::make_shared<stMinimapDoor>(*d));
                else ++bad;
            }
            start = end + 1;
        }
        if (dropped) *dropped = bad;
        return m;
    }
};

} // namespace client
