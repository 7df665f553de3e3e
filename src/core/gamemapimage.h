#pragma once
#include <string>

#include "platform/display/Image.h"

namespace client {

// One 256 x 256 tile of the map view, at its place on the map.
class gamemapimage : public platform::Image {
public:
    gamemapimage(std::string mapFile, std::string fullPath, int mapX, int mapY)
        : MapFile(std::move(mapFile)), FullMapFileName(std::move(fullPath)) {
        setPosition(float(mapX), float(mapY));
        setTouchable(false);
    }
    std::string MapFile;         // map_<file id>_nyx_<row>_<col>
    std::string FullMapFileName; // its file in the unpacked map folder
};

} // namespace client
