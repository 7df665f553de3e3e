#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// A gate between two maps, from the map gate table.
struct stMapGate {
    int id = 0;
    int srcmapid = 0;
    int sx = 0;
    int sy = 0;
    int dstmapid = 0;
    int dx = 0;
    int dy = 0;
    std::string srcmapname;
    std::string dstmapname;
    bool boshow = false; // clientshow is 1: drawn on the map

    stMapGate() = default;
    explicit stMapGate(const BdfRow& r)
        : id(int(r.getInt("id"))), srcmapid(int(r.getInt("srcmapid"))), sx(int(r.getInt("sx"))), sy(int(r.getInt("sy"))),
          dstmapid(int(r.getInt("dstmapid"))), dx(int(r.getInt("dx"))), dy(int(r.getInt("dy"))),
          srcmapname(r.getText("srcmapname")), dstmapname(r.getText("dstmapname")),
          boshow(r.get("clientshow").equalsNumber(1)) {}
};

} // namespace client
