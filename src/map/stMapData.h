#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/stARoadPoint.h"
#include "network/StructBase.h"

namespace client {

// A map data file and the grid of cells it describes. The file is one zlib
// stream; inflated it is a 48-byte header (this record's fields) followed by
// one 16-bit flag word per cell, column by column: the word of cell (x, y)
// is the (x * wHeight + y)-th.
//
// The grid is checked before it is built: a size that is zero, negative or
// beyond the limits below, or a file shorter than the header plus
// wWidth * wHeight words, gives no grid and an error text. Bytes after the
// grid's words are not the map's: they are neither inflated nor read.
class stMapData : public StructBase {
public:
    // Cell flag bits.
    static constexpr int FLAG_WALK = 1;
    static constexpr int FLAG_SAFE = 8;
    static constexpr int FLAG_SHADE = 16;

    // The largest grid read: 4096 cells a side and 4M cells in all (the
    // largest maps of the world have a few hundred cells a side).
    static constexpr int MAX_SIDE = 4096;
    static constexpr int64_t MAX_CELLS = 4 * 1024 * 1024;

    stMapData();

    // The grid from a map data file as stored (one zlib stream); null with
    // the reason in error when it does not inflate or its content is refused.
    static std::unique_ptr<stMapData> fromFile(ByteSpan compressed, std::string* error = nullptr);
    // The grid from the inflated bytes; null with the reason when refused.
    static std::unique_ptr<stMapData> fromInflated(ByteSpan inflated, std::string* error = nullptr);

    // Every node and the header are dropped; the grid has no cells afterwards.
    void Clear() override;

    int width() const { return width_; }   // columns
    int height() const { return height_; } // rows
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The node of a cell, or nullptr outside the grid.
    stARoadPoint* node(int x, int y) { return inside(x, y) ? &mapdata_[size_t(x) * size_t(height_) + size_t(y)] : nullptr; }
    const stARoadPoint* node(int x, int y) const {
        return inside(x, y) ? &mapdata_[size_t(x) * size_t(height_) + size_t(y)] : nullptr;
    }
    // All nodes, column by column (node (x, y) at x * height() + y).
    std::vector<stARoadPoint>& nodes() { return mapdata_; }

    // A grid made in code (tests, the benchmark): every cell gets the flag.
    static std::unique_ptr<stMapData> filled(int width, int height, int flag);
    // Sets a cell's flag word and its passability as the reader would.
    void setCell(int x, int y, int flag);

    // The route search's serial number of the last search on this grid.
    uint32_t searchSerial = 0;

private:
    bool build(ByteSpan inflated, std::string* error);

    int width_ = 0;
    int height_ = 0;
    std::vector<stARoadPoint> mapdata_;
};

} // namespace client
