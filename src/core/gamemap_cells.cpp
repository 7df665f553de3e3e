// The cell tests of the map view: the grid of the current map and what the
// main player, the route search and the creatures ask of it.
#include <charconv>
#include <cmath>

#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// Keeps empty pieces: "3+" gives "3" and "", and an empty text gives one empty piece. The views
// point into the caller's text, so that text must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // start may equal the size after a trailing separator; that last pass yields the empty final
    // piece, and the failed find ends the loop.
    while (start <= text.size()) {
        const size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// The whole piece must be a number: "12" and "-5" pass, while "", "12a", " 12", "+3" and a value
// too big for int give nullopt.
std::optional<int> toInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::string globalString(std::string_view section, int index) {
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Pieces that are not numbers are dropped without stopping the rest: "1001++x+1003" gives 1001 and
// 1003.
std::vector<int> mapIdList(std::string_view text) {
    std::vector<int> out;
    for (std::string_view part : split(text, '+'))
        if (auto id = toInt(part)) out.push_back(*id);
    return out;
}

} // namespace

// Takes over the new grid. Null leaves the view without one, and then getmapcell answers 1,
// getmapcellinfo null and checkcanwalkxy false.
void gamemap::setMapData(std::unique_ptr<stMapData> data) {
    m_APathList.clear(); // its nodes belong to the grid
    if (m_mapData) m_mapData->Clear();
    m_mapData = std::move(data);
}

// A refused file also drops the grid held so far, so no query goes on answering from the previous
// map's cells.
bool gamemap::loadMapData(ByteSpan compressed, const std::string& fileName) {
    std::string error;
    auto data = stMapData::fromFile(compressed, &error);
    if (!data) {
        platform::logError("gamemap", "map data " + fileName + " refused: " + error);
        alertdialogmanager::setAlertDialog(nullptr, "地图数据损坏,无法读取");
        setMapData(nullptr);
        return false;
    }
    setMapData(std::move(data));
    return true;
}

// A cell without a node reads as 1, not 0, so a caller can't tell it from a real flag value of 1;
// checkcanwalkxy answers false there.
int gamemap::getmapcell(int x, int y, const stMapData* grid) const {
    if (!grid) grid = m_mapData.get();
    const stARoadPoint* n = grid ? grid->node(x, y) : nullptr;
    return n ? n->chflag : 1;
}

stARoadPoint* gamemap::getmapcellinfo(int x, int y, stMapData* grid) const {
    if (!grid) grid = m_mapData.get();
    return grid ? grid->node(x, y) : nullptr;
}

bool gamemap::checkcanwalkxy(int x, int y, const stMapData* grid) const {
    if (!grid) grid = m_mapData.get();
    const stARoadPoint* n = grid ? grid->node(x, y) : nullptr;
    return n && (n->chflag & stMapData::FLAG_WALK) != 0;
}

bool gamemap::selectmapdatapoint(int x, int y) const {
    const stARoadPoint* n = m_mapData ? m_mapData->node(x, y) : nullptr;
    return n && n->go == 0;
}

// The configuration row decides first: any crosspeople but 1 makes the whole map safe, and
// monsters, pets and summons are safe too. Otherwise the main player's cell is tested against the
// map's polygon. The grid's safe flag counts only on maps without a row.
bool gamemap::checksafezonexy(int x, int y, const stMapData* grid, const BaseCreature* creature) const {
    if (auto row = mydb_gamecfg::m_WorldMapIDHash_get(m_nMapID)) {
        if (row->crosspeople != 1) return true;
        if (creature && (creature->m_nType == enumCreature::TYPE_MONSTER || creature->m_nType == enumCreature::TYPE_PET ||
                         creature->isSummon))
            return true;
        const auto* polygon = mydb_gamecfg::mydb_blockpoint_map.find(m_nMapID);
        if (!polygon || !Game::hasMainPlayer()) return false;
        const MainPlayer& me = Game::mainPlayer();
        return isBlockpoint(*polygon, Point{me.m_nMapX, me.m_nMapY});
    }
    if (!grid) grid = m_mapData.get();
    const stARoadPoint* n = grid ? grid->node(x, y) : nullptr;
    return n && (n->chflag & stMapData::FLAG_SAFE) != 0;
}

// Counts the edges met by a ray running from p towards larger x; an odd count is inside. In the
// square (0,0) (10,0) (10,10) (0,10), the point (5,5) meets only the edge at x 10, so it is
// inside.
bool gamemap::isBlockpoint(const std::vector<Point>& polygon, Point p) {
    const size_t n = polygon.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        if (a.y == b.y) continue;
        // The lower y end is left out and the upper one kept, so a corner shared by two edges
        // isn't counted twice. In that square y 0 is outside and y 10 inside.
        if (p.y <= std::min(a.y, b.y) || p.y > std::max(a.y, b.y) || p.x > std::max(a.x, b.x)) continue;
        if (a.x == b.x) {
            ++count;
            continue;
        }
        // The crossing is cut to a whole cell: from (0,0) to (10,4) at y 3 it is 7.5, so x 7
        // counts and x 8 does not.
        const double xi = std::trunc(double(p.y - a.y) * double(b.x - a.x) / double(b.y - a.y) + double(a.x));
        if (double(p.x) <= xi) ++count;
    }
    return (count & 1) != 0;
}

bool gamemap::isBlockpoint(const std::vector<Point>& polygon, std::optional<int> x, std::optional<int> y) {
    if (!x || !y || *x < 0 || *y < 0) return false;
    return isBlockpoint(polygon, Point{*x, *y});
}

// floor, not a plain cast, keeps a point just left of or above the map origin in cell -1; a cast
// would pull it into cell 0.
gamemap::Point gamemap::GetPosMouseToTile(float screenX, float screenY) const {
    const double px = (double(screenX) - double(x())) / MAP_SCALE;
    const double py = (double(screenY) - double(y())) / MAP_SCALE;
    return Point{int(std::floor(px / CELL_WITDH)), int(std::floor(py / CELL_HEIGHT))};
}

platform::Point gamemap::cellToStage(int cx, int cy) const {
    return platform::Point{x() + MAP_SCALE * float(cx * CELL_WITDH + CELL_WITDH / 2),
                           y() + MAP_SCALE * float(cy * CELL_HEIGHT + CELL_HEIGHT / 2)};
}

// Each call replaces all three lists. The strings stay in locals because split returns views into
// them. A reincarnation text "2001-55+2002+x-3" leaves just the pair 2001, 55.
void gamemap::readRuleLists() {
    const std::string shield = globalString("shield", 0), pkmodel = globalString("pkmodel", 0);
    shieldMaps_ = mapIdList(shield);
    pkModelMaps_ = mapIdList(pkmodel);
    reincarnation_.clear();
    const std::string list = globalString("reincarnation", 0);
    for (std::string_view entry : split(list, '+')) {
        const size_t dash = entry.find('-');
        if (dash == std::string_view::npos) continue;
        auto map = toInt(entry.substr(0, dash));
        auto monster = toInt(entry.substr(dash + 1));
        if (map && monster) reincarnation_.emplace_back(*map, *monster);
    }
}

bool gamemap::checkShield() const {
    if (std::find(shieldMaps_.begin(), shieldMaps_.end(), m_nMapID) == shieldMaps_.end()) return false;
    setServerGlobalStringMsg(globalString("system", 266), 6);
    return true;
}

// The first pair listed for a map decides; later pairs of the same map are not looked at.
bool gamemap::isZSMap(int mapId, int monsterId) const {
    for (const auto& [map, monster] : reincarnation_)
        if (map == mapId) return monster == monsterId;
    return false;
}

bool gamemap::isPkModelMap(int mapId) const {
    return std::find(pkModelMaps_.begin(), pkModelMaps_.end(), mapId) != pkModelMaps_.end();
}

} // namespace client
