#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "StructDefines/stMapItem.h"
#include "core/mydb_gamecfg.h"
#include "map/ARoad.h"
#include "map/stMapData.h"
#include "map/stMapGateRoad.h"
#include "core/MapPackageLoad.h"
#include "core/mapAnimatStruct.h"
#include "platform/display/Image.h"
#include "platform/Timers.h"
#include "platform/display/Sprite.h"

namespace client {

class BaseCreature;
class InitGameStageDecoder;
class MapPackageLoad;
class gamemapimage;

// The map view. Until the map subsystem is built it is an empty container at
// the bottom of the game root with the flags and operations the shell uses.
class gamemap : public platform::Sprite {
public:
    // The existing view, or null until getme() made it.
    static std::shared_ptr<gamemap> ins;
    static gamemap& getme();
    // Drops the view and the state of the map change.
    static void reset();
    ~gamemap() override;

    // The limit of other players' figures shown on the map (a script command sets it).
    static inline int m_nAllpeopleNum = 100;
    // True while a map change is under way.
    static inline bool boIsChangeMap = false;

    // A cell is 56 by 40 map pixels; the view draws a map pixel at 1.4 stage units.
    static constexpr int CELL_WITDH = 56;
    static constexpr int CELL_HEIGHT = 40;
    static constexpr float MAP_SCALE = 1.4f;

    using Point = mydb_gamecfg::Point;

    bool m_boNeedToDraw = false;
    bool m_boRedrawAll = false;

    // The frame's update and drawing; while the HUD's modal cover is shown,
    // creatures move at most every 100 ms and are drawn at most every 500 ms.
    void update();
    // ---- the route (see gamemap_route.cpp)
    // The current route: the main player's cell at the time of the search
    // first, the target last; empty when there is none.
    std::vector<stARoadPoint*> m_APathList;
    int m_nPathDestMap = -1;
    int m_nPathDestX = -1;
    int m_nPathDestY = -1;
    std::shared_ptr<stMapGateRoad> m_MapGameRoad;

    // A route from the main player's cell to (x, y) of the destination map,
    // across maps through a gate chain. False when there is no grid, a cell
    // lies outside it, no chain leads to the map or no route was found.
    bool findAPath(int srcMapId, int dstMapId, int x, int y, bool cycle = false);
    void findMapGates(int srcMapId, int dstMapId);
    void findmapgateA(stMapGateRoad::List& chains, int srcMapId, int dstMapId) const;
    // The route search used by findAPath (tests set its clock).
    ARoad& routeSearch() { return aroad_; }
    void ClearMapRoadPoint();
    // Leaves the world: map, grid, tiles, creatures, gates, markers and the
    // main player go (the shell makes a new player on its next read).
    void Exit();
    // The current map's music, when it has one and music is on.
    void playBgSound();
    void setBgSound(bool on, float volume);

    // ---- the map change (see gamemap_change.cpp)
    // What a map entry (513) tells the change.
    struct MapEntry {
        int mapId = 0;
        int x = 0, y = 0;
        int32_t tmpId = 0;
        uint32_t fileId = 0;
        std::string name;
        std::string mapName;
        int dir = 0;
        int lifestate = 0;
        uint32_t createTime = 0;
        // Its place among the map entries received (0: not counted yet).
        uint64_t arrival = 0;
        static MapEntry of(const InitGameStageDecoder& msg);
    };
    // The number of map entries received so far. The sight and ground-item
    // queues stamp each message with it, so that starting an entry drops what
    // came before that entry (for a map left or never entered) and keeps what
    // the server sent after it for the map being entered.
    static uint64_t entriesReceived() { return entriesReceived_; }
    // A row of the map information asset ("mapinfo"), by map file id.
    struct MapInfoRow {
        int id = 0;
        std::string name;
        int pwidth = 0, pheight = 0;
        std::string music;
    };
    static inline std::unordered_map<int, MapInfoRow> m_MapInfoHashMap;
    static inline std::unordered_map<int, std::string> m_MapIdAndNameHash;
    static const MapInfoRow* m_MapInfoHashMap_get(int fileId);
    // Reads the rows from the loaded asset "mapinfo" (done when the view is made).
    static void InitMapInfo();
    // The same from a document's text; false when it is no "mapinfo" document.
    static bool InitMapInfo(const std::string& xml);
    // Entries that arrived while a change ran, oldest first.
    static inline std::deque<MapEntry> changemapservarArr;
    static inline uint64_t entriesReceived_ = 0;
    // The first change of the run asks for the warehouse list; Exit keeps it asked.
    static inline bool warehouseRequested = false;

    // Starts the change, or queues it while one runs (the current map again is dropped).
    void ChangeMap(const InitGameStageDecoder& msg);
    void ChangeMap(MapEntry entry);
    // The map data is read and the first window drawn: completion in 200 ms,
    // finishing in 400 ms.
    void onMapDataReady();
    // The change's two timed steps (the timers call them).
    void completeChange();
    void finishChange();
    // Closes the dialogs of the old map.
    void clearUIvisible();
    // Every picture of the marker layer is removed.
    void clearMarkers();
    bool changeRunning() const { return boIsChangeMap; }
    bool finishPending() const { return finishTimer_ != 0; }
    const MapPackageLoad* packageLoad() const { return load_.get(); }
    static constexpr int COMPLETE_MS = 200;
    static constexpr int FINISH_MS = 400;

    // The server confirmed the stage (521): the route is searched again and
    // the NPC teleport point checked.
    void refindPath();
    void testNpcPoint();
    // The current map id, 0 before the first change and after Exit.
    int mapId() const { return m_nMapID; }
    int m_nMapID = 0;
    int m_nMapFileID = 0;
    std::string m_szMapName;
    // The chest a player carries (temp id, count, seconds left), shown over that player.
    struct CarriedItem {
        uint32_t dwid = 0;
        uint32_t dwcount = 0;
        uint32_t time = 0;
    };
    std::optional<CarriedItem> m_tmpItm;

    // ---- the grid of the current map and the cell tests. Where a grid may be
    // passed, null means the current map's grid.
    stMapData* mapData() const { return m_mapData.get(); }
    // Takes a grid as the current map's (null drops it).
    void setMapData(std::unique_ptr<stMapData> data);
    // Builds the grid from a map data file as stored. A file that is refused
    // leaves no grid, a log line naming the file and why, and an alert.
    bool loadMapData(ByteSpan compressed, const std::string& fileName);
    // The cell's flag word; 1 without a grid or outside it.
    int getmapcell(int x, int y, const stMapData* grid = nullptr) const;
    stARoadPoint* getmapcellinfo(int x, int y, stMapData* grid = nullptr) const;
    // The walk bit of an existing cell; a cell outside the grid is not walkable.
    bool checkcanwalkxy(int x, int y, const stMapData* grid = nullptr) const;
    // Inside the current grid and passable for the route search.
    bool selectmapdatapoint(int x, int y) const;
    // Whether the cell counts as safe zone; creature: the one standing there.
    bool checksafezonexy(int x, int y, const stMapData* grid = nullptr, const BaseCreature* creature = nullptr) const;
    // Even-odd test with a ray towards growing x (left and top borders are
    // outside, right and bottom inside).
    static bool isBlockpoint(const std::vector<Point>& polygon, Point p);
    // The same from coordinates: a missing or negative one gives false.
    static bool isBlockpoint(const std::vector<Point>& polygon, std::optional<int> x, std::optional<int> y);
    // The cell under a stage point: the map pixel under it, divided into
    // cells (floor), so a tap lands in the cell drawn under it. Not clamped.
    Point GetPosMouseToTile(float screenX, float screenY) const;
    // A cell's centre on the stage.
    platform::Point cellToStage(int x, int y) const;
    // The current map is on the "shield" list: the tip is shown and true returned.
    bool checkShield() const;
    // The map has a reincarnation boss and it is this monster.
    bool isZSMap(int mapId, int monsterId) const;
    // The map reports the PK state on entry ("pkmodel").
    bool isPkModelMap(int mapId) const;
    // Reads the three rule lists from the global strings (done when the view is made).
    void readRuleLists();
    void setMapIdForTest(int id) { m_nMapID = id; }
    void setReincarnationForTest(std::vector<std::pair<int, int>> pairs) { reincarnation_ = std::move(pairs); }

    // ---- the tile window (see gamemap_tiles.cpp)
    static constexpr int TITLE_WIDTH = 256;
    static constexpr int TITLE_HEIGHT = 256;
    struct TileWindow {
        int firstCol = 0, lastCol = -1, firstRow = 0, lastRow = -1;
        friend bool operator==(const TileWindow&, const TileWindow&) = default;
    };
    // "map_7_nyx_12_03": tile column 3, row 12 of map file 7.
    static std::string tileName(int fileId, int row, int col);
    // The map the tiles come from: its file id, its size in map pixels (the
    // map information row) and the folder its package was unpacked into.
    void setMapFile(int fileId, int pwidth, int pheight, const std::string& folder);
    // The preview picture under the tiles, stretched to the whole map (none: no backdrop).
    void setPreview(std::shared_ptr<platform::Texture> texture);
    // Scroll to the main player and choose the tile window.
    void UpdateMap(int64_t t);
    // The tile pass; force loads every missing tile of the window at once.
    void draw(bool force = false);
    void invalided() { m_boNeedToDraw = true; }
    // The map change: tiles, pending loads and gate animations are dropped
    // and the view waits for its next map.
    void resetTiles();
    bool m_boReadyToDraw = false;
    const TileWindow& tileWindow() const { return window_; }
    int tilesAcross() const { return across_; }
    int tilesDown() const { return down_; }
    int mapStageWidth() const { return mapStageW_; }
    int mapStageHeight() const { return mapStageH_; }
    size_t pendingTileLoads() const { return pending_.size(); }
    // Tile files read so far (the benchmark's and the tests' count).
    int64_t tileLoads() const { return tileLoads_; }
    // Textures of tiles that left the window, kept for the next tiles.
    size_t spareTextures() const { return spareTextures_.size(); }
    // The gates shown on this map (set by the map change).
    std::vector<std::unique_ptr<mapAnimatStruct>> m_MapAnimats;
    platform::Sprite& tileLayer() { return *tileLayer_; }
    platform::Sprite& gateLayer() { return *gateLayer_; }
    // The main player's touch marker lies here, over the gates, under the creatures.
    std::shared_ptr<platform::Sprite> m_SafeAniSprite;

    // The map's tiles cover the whole view: a touch that nothing above takes
    // lands on the map.
    platform::DisplayObject* hitTest(platform::Point local) override;

    // ---- creatures on the map: the layers under and over them, and their draw
    // rows (the dead under the living, each row by its cell row).
    std::shared_ptr<platform::Sprite> BaseCreatureShadow;
    std::shared_ptr<platform::Sprite> m_DeadCreatureLayer;
    std::shared_ptr<platform::Sprite> m_CreatureLayer;
    std::shared_ptr<platform::Sprite> BaseCreatureName;
    std::shared_ptr<platform::Sprite> BaseCreatureBlood;
    // The spell effect manager's containers (ground effects, lower halves of
    // explosions, and the manager itself over the creatures).
    std::shared_ptr<platform::Sprite> m_GroundMagicLayer;
    std::shared_ptr<platform::Sprite> m_LayerMagicLayer;
    std::shared_ptr<platform::Sprite> m_MagicLayer;
    // Name-plate switches of the current map mode (set by the HUD).
    bool HidePlayerName = false;
    bool hidePlayerGuild = false;
    bool hidePlayerExploit = false;
    bool hidePlayerHeadTop = false;
    // The companion-hero rule of the map: 0 show all, 1 only the main
    // player's own, 2 none.
    int ishideheroMap = 0;
    // The ground items of the map: cell key ("x_y") -> decimal item id -> item.
    stMapItem::ItemList m_ItemList;
    // A sight message marked the cell as blocked: its walk bit is cleared.
    void blockWalkCell(int x, int y);
    // The cell has the shade bit: creatures on it are drawn half transparent.
    bool cellShaded(int x, int y) const;
    // Creates the creature layers when missing.
    void ensureCreatureLayers();
    // The ground-item and spell layers belong to their own classes and serve
    // the next map view too: they are taken off before the rest goes.
    void dispose() override;
    // A row holding more than this many creatures is thinned: a newcomer
    // whose column then holds 3 dead or 4 living creatures (itself included)
    // makes the oldest of them leave the display. It stays registered and
    // comes back when it is added again (its row changes, it dies...).
    static constexpr int ROW_THINNING_LIMIT = 17;
    // Puts the creature on top of the row container of its cell row (dead
    // creatures in the dead layer's rows, under everything living).
    void AddDrawCreature(BaseCreature* creature);
    void RemoveDrawCreature(BaseCreature* creature);
    // Empties every row (the map change).
    void ClearDrawCreature();
    // Whether the creature is on the display in a draw row.
    bool inDrawRow(const BaseCreature* creature) const;
    // In a draw row or taken off the display by the thinning: a row change
    // must put it back.
    bool keepsDrawRow(const BaseCreature* creature) const;
    // One update pass: the main player, the scroll and tile window, then
    // every other creature in sight; empty draw queues are filled again.
    void updateCreatures(uint32_t now);
    // Draws queued players, then queued creatures, while the frame has 3 ms
    // of the budget left, but at least 3 per call. Gives the count drawn.
    int drawQueuedCreatures(int64_t budget);
    size_t queuedDraws() const { return playerQueue_.size() + creatureQueue_.size(); }
    // Restoring after the GPU context was made again: every tile with a
    // picture reads its file again into its texture, and the window is
    // drawn again whole. Gives the count of tiles restored.
    int restoreTiles();

private:
    struct PendingTile {
        std::string path;
        int mapX = 0, mapY = 0;
    };
    void initLayers();
    // checkLayout: the window's own loads compare the file's header layout
    // with the spare textures' (the pending loads do not).
    bool loadTile(gamemapimage& tile, bool checkLayout);
    void spareTexture(gamemapimage& tile);
    void checkGateAnimations();
    // Time left in this frame's budget: the engine's average frame time less
    // what the frame has used (unlimited without an engine).
    int64_t frameUsed() const;
    int frameBudget() const;

    std::shared_ptr<platform::Image> preview_;
    std::shared_ptr<platform::Sprite> tileLayer_;
    std::shared_ptr<platform::Sprite> gateLayer_;
    int mapFileId_ = 0;
    std::string tileFolder_; // relative to the application storage folder
    int mapPixelW_ = 0, mapPixelH_ = 0;
    int mapStageW_ = 15000, mapStageH_ = 9400;
    int lastTileCol_ = 90, lastTileRow_ = 128;
    int across_ = 5, down_ = 3;
    TileWindow window_;
    int lastOriginCol_ = INT32_MIN, lastOriginRow_ = INT32_MIN;
    std::unordered_map<std::string, std::shared_ptr<gamemapimage>> tiles_;
    std::vector<std::shared_ptr<gamemapimage>> active_;
    std::vector<PendingTile> pending_;
    int64_t tileLoads_ = 0;
    std::vector<std::shared_ptr<platform::Texture>> spareTextures_;
    bool spareNewLayout_ = true; // the spares hold the newer header layout
    bool restoreTile(gamemapimage& tile);

    std::map<int, std::shared_ptr<platform::Sprite>> livingRows_;        // by cell row, in the creature layer
    std::unordered_map<int, std::shared_ptr<platform::Sprite>> deadRows_; // kept for reuse
    std::unordered_set<const BaseCreature*> thinned_;
    std::deque<std::weak_ptr<BaseCreature>> playerQueue_, creatureQueue_;
    int64_t lastUpdate_ = INT64_MIN / 2, lastDraw_ = INT64_MIN / 2;

    void startChange(MapEntry entry);
    void cancelTimers();
    std::unique_ptr<MapPackageLoad> load_;
    platform::Timers::Id completeTimer_ = 0;
    platform::Timers::Id finishTimer_ = 0;
    std::unique_ptr<stMapData> m_mapData;
    ARoad aroad_;
    std::vector<stARoadPoint*> found_; // the search's result, end first
    std::vector<int> shieldMaps_;
    std::vector<int> pkModelMaps_;
    std::vector<std::pair<int, int>> reincarnation_; // map id, boss monster id
};

} // namespace client
