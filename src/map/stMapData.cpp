/*
 * Turns a map data file into a grid of cell nodes. The stored bytes are inflated in chunks until
 * the grid is covered, then build() loads the header through the record's own fields, checks the
 * size and fills one node per cell. Failures on the reading path return null or false and put a
 * reason in the caller's error string, if one was given. Grids made in code skip the parsing but
 * use the same node layout and the same passability rule.
 */
#include "map/stMapData.h"

#include <zlib.h>

#include "map/stMapCellInfo.h"

namespace client {

namespace {

void fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The header plus the largest grid: nothing longer is inflated.
constexpr size_t kMaxInflated = 48 + 2 * size_t(stMapData::MAX_CELLS);

// The bytes the header asks for (header and grid), once the header is there;
// 0 before it or for a grid the reader refuses anyway.
size_t neededBytes(const Bytes& inflated) {
    if (inflated.size() < 48) return 0;
    // The width lies at byte 42, after 4 + 4 + 32 + 2 bytes of earlier fields, and the height at
    // 44. The offsets must follow the field order in the constructor. A 3 x 2 grid needs 48 + 2 *
    // 6 = 60 bytes.
    const int w = int16_t(uint16_t(inflated[42]) | uint16_t(inflated[43]) << 8);
    const int h = int16_t(uint16_t(inflated[44]) | uint16_t(inflated[45]) << 8);
    if (w <= 0 || h <= 0) return 0;
    return 48 + 2 * size_t(w) * size_t(h);
}

} // namespace

stMapData::stMapData() {
    AddProperty("mark", TYPE_STRING, 4);
    AddProperty("fmapver", TYPE_FLOAT);
    AddProperty("sDesc", TYPE_STRING, 32);
    AddProperty("wAttr", TYPE_WORD);
    AddProperty("wWidth", TYPE_WORD);
    AddProperty("wHeight", TYPE_WORD);
    AddProperty("wHigh", TYPE_WORD);
}

std::unique_ptr<stMapData> stMapData::fromFile(ByteSpan compressed, std::string* error) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        fail(error, "the inflater could not start");
        return nullptr;
    }
    Bytes out;
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = uInt(compressed.size());
    int rc = Z_OK;
    // Each pass adds up to 64 KB and trims the buffer to what inflate really wrote, so out.size()
    // is the true count when the two stop conditions are tested.
    while (rc == Z_OK) {
        // Only the header and its grid are read: whatever follows is never inflated.
        if (const size_t need = neededBytes(out); need != 0 && out.size() >= need) break;
        if (out.size() > kMaxInflated) break;
        const size_t have = out.size();
        out.resize(have + 64 * 1024);
        zs.next_out = out.data() + have;
        zs.avail_out = uInt(out.size() - have);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(out.size() - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break; // the stream stops short
    }
    inflateEnd(&zs);
    if (out.size() > kMaxInflated) {
        fail(error, "the map data inflates beyond " + std::to_string(kMaxInflated) + " bytes");
        return nullptr;
    }
    const size_t need = neededBytes(out);
    // A stream stopped early on purpose ends with Z_OK, so having enough bytes counts as success
    // too. A complete stream that is merely too short passes here and is refused by build() with
    // its length.
    if (rc != Z_STREAM_END && !(need != 0 && out.size() >= need)) {
        fail(error, rc == Z_OK || rc == Z_BUF_ERROR ? "the map data's zlib stream is cut short"
                                                    : "the map data is not a zlib stream");
        return nullptr;
    }
    return fromInflated(out, error);
}

std::unique_ptr<stMapData> stMapData::fromInflated(ByteSpan inflated, std::string* error) {
    auto data = std::make_unique<stMapData>();
    if (!data->build(inflated, error)) return nullptr;
    return data;
}

bool stMapData::build(ByteSpan inflated, std::string* error) {
    const size_t head = size_t(size());
    if (inflated.size() < head) {
        fail(error, "the map data holds " + std::to_string(inflated.size()) + " bytes, less than its " +
                        std::to_string(head) + "-byte header");
        return false;
    }
    // Copies only the header's bytes into the fields, however long the input is; the size can be
    // asked for by name from here on.
    read(inflated);
    const int64_t w = GetInt("wWidth");
    const int64_t h = GetInt("wHeight");
    // Each side is a signed word, so a stored 0xFFFF arrives as -1 and is refused. The 64-bit
    // product cannot overflow.
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || w * h > MAX_CELLS) {
        fail(error, "the map data gives a grid of " + std::to_string(w) + " x " + std::to_string(h) + " cells");
        return false;
    }
    stMapCellInfo cell;
    const size_t stride = size_t(cell.size());
    const size_t expected = head + stride * size_t(w) * size_t(h);
    // Exactly the grid's words are read; bytes after them are not the map's.
    if (inflated.size() < expected) {
        fail(error, "the map data holds " + std::to_string(inflated.size()) + " bytes; a grid of " +
                        std::to_string(w) + " x " + std::to_string(h) + " needs " + std::to_string(expected));
        return false;
    }
    const size_t flagAt = size_t(cell.FieldInfo("chFlag")->nPosition);
    width_ = int(w);
    height_ = int(h);
    mapdata_.assign(size_t(w) * size_t(h), stARoadPoint{});
    const uint8_t* p = inflated.data() + head;
    for (int x = 0; x < width_; ++x) {
        // Rows run in the inner loop because the file is stored column by column; p moves one word
        // per cell in step with the node index. With height 5, cell (1, 2) is node 7 and its word
        // starts at byte 48 + 14 = 62.
        for (int y = 0; y < height_; ++y, p += stride) {
            stARoadPoint& n = mapdata_[size_t(x) * size_t(height_) + size_t(y)];
            n.px = x;
            n.py = y;
            n.chflag = int16_t(uint16_t(p[flagAt]) | uint16_t(p[flagAt + 1]) << 8);
            n.go = (n.chflag & FLAG_WALK) ? 0 : 1;
        }
    }
    return true;
}

void stMapData::Clear() {
    mapdata_.clear();
    mapdata_.shrink_to_fit();
    width_ = height_ = 0;
    // The base class drops the field list as well, so the header fields cannot be asked for or
    // declared again on this object.
    StructBase::Clear();
}

std::unique_ptr<stMapData> stMapData::filled(int width, int height, int flag) {
    auto data = std::make_unique<stMapData>();
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || int64_t(width) * height > MAX_CELLS)
        return nullptr;
    data->SetValue("wWidth", width);
    data->SetValue("wHeight", height);
    // The dimensions must be set before the loops below, since node() checks its arguments against
    // them and would return nullptr for each cell.
    data->width_ = width;
    data->height_ = height;
    data->mapdata_.assign(size_t(width) * size_t(height), stARoadPoint{});
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            stARoadPoint& n = *data->node(x, y);
            n.px = x;
            n.py = y;
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) data->setCell(x, y, flag);
    return data;
}

// Cells outside the grid are ignored. Only the walk bit decides passability: flag 9 (1 + 8) leaves
// the cell open, flag 8 blocks it.
void stMapData::setCell(int x, int y, int flag) {
    if (stARoadPoint* n = node(x, y)) {
        n->chflag = flag;
        n->go = (flag & FLAG_WALK) ? 0 : 1;
    }
}

} // namespace client
