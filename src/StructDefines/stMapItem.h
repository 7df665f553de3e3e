#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client {

class Struct;
class MapItemEventAdd;

// An item lying on a map cell: its picture at the cell's centre on the ground
// item layer and its name label above it on the name layer.
//
// The server's adds (696) and removes (669) are queued by onMsg and applied by
// Process within the frame budget. Applied items live in the map view's store
// (gamemap::m_ItemList, by cell key and decimal id) and, by the user's pick-up
// settings, in one of the main player's five auto-pick lists. Items leave the
// store through a remove, a newer add of the same id on the same cell, the
// far-item cleanup, the drop around the player after a jump, a pick-up answer
// that the item is gone, or the map change; each goes back to the pool, which
// the map change destroys.
//
// Everything static is main-thread state; reset() puts it back for a test.
class stMapItem {
public:
    static constexpr int GOLD_ID = 20015;
    static constexpr int CHECK_INTERVAL_MS = 60000;
    static constexpr int KEEP_CELLS = 12;
    // A jump within the map drops what lies this many cells or more away.
    static constexpr int JUMP_DROP_CELLS = 10;
    static constexpr int LABEL_WIDTH = 100;
    static constexpr int LABEL_HEIGHT = 18;
    static constexpr int AUTO_PICK_CLASSES = 5;
    static constexpr const char* ATLAS = "grounditem";

    using Ptr = std::shared_ptr<stMapItem>;
    // Items of one cell by decimal id, and cells by "x_y".
    using CellItems = std::unordered_map<std::string, Ptr>;
    using ItemList = std::unordered_map<std::string, CellItems>;

    stMapItem();
    ~stMapItem();
    stMapItem(const stMapItem&) = delete;
    stMapItem& operator=(const stMapItem&) = delete;

    // ---- the queue and the store (the world handler's entry points)
    // Queues an add (696) or a remove (669); any other record is dropped. An
    // add cancels the first queued remove of its id and is queued; a remove
    // cancels the first queued add of its id and is then dropped as well.
    static void onMsg(std::unique_ptr<Struct> msg);
    // Applies queued messages, oldest first, while the frame has time left;
    // only in the game state with a game root and a map view.
    static void Process();
    // The map change to map entry number `entry` (gamemap::entriesReceived):
    // what was queued before that entry is dropped (what came after it is for
    // the map being entered), every stored item goes back to the pool, the
    // auto-pick lists are rebuilt (empty) and the pool is destroyed. Without
    // an entry (leaving the world) the whole queue goes.
    static void onMapChange(uint64_t entry = UINT64_MAX);
    // The main player jumped within the map to (x, y): every item JUMP_DROP_CELLS
    // or more away on either axis goes back to the pool (its cell map is
    // emptied), then the auto-pick lists are rebuilt.
    static void disposeFar(int x, int y, int cells = JUMP_DROP_CELLS);
    // Far-item cleanup, at most once every CHECK_INTERVAL_MS: every cell
    // outside the main player's cell +- KEEP_CELLS (clipped at 0) is emptied.
    static void CheckMapItem();
    // Takes the item of that decimal id out of its cell (the cell key goes when
    // it becomes empty), out of the auto-pick lists and the player's tap, and
    // back to the pool. False when the store has no such item.
    static bool RemoveFromStore(int x, int y, const std::string& decimalId);
    // The first stored item whose szI64IDstr is that text, or null.
    static Ptr FindById2(const std::string& id2);
    // The store of the current map view (empty without one).
    static ItemList* store();
    // The answers to a pick-up request, by the item's 8 id bytes: the gained
    // text (name "x" count) of the first such item, empty when none lies
    // here; no automatic pick-up of it before untilMs; it is gone from (x, y).
    static std::string pickedText(const std::vector<uint8_t>& id);
    static void pausePick(const std::vector<uint8_t>& id, int64_t untilMs);
    static void removeGone(const std::vector<uint8_t>& id, int x, int y);

    // ---- the pool
    static Ptr GetMapItem(int x, int y, const MapItemEventAdd& add);
    // Back to the pool: picture cleared, both taken off their layers, the id
    // texts cleared, out of the auto-pick lists. Null does nothing.
    static void DisposeMapItem(const Ptr& item);
    static void ClearMapItemPool();
    static size_t poolSize();
    static size_t queuedCount();

    // The layers of pictures and labels; the map view stacks them below its
    // creature layer.
    static std::shared_ptr<platform::Sprite> g_GroundItemSprite;
    static std::shared_ptr<platform::Sprite> g_GroundItemNameSprite;
    static void ensureLayers();
    // The global switch that shows every item's name.
    static inline bool boShowItemName = true;
    static inline int64_t m_nLastCheckTime = 0;

    static void reset();

    // ---- one item
    int nTitleX = 0, nTitleY = 0;
    // The cell's centre in map pixels.
    float posX() const { return float(nTitleX * 56 + 28); }
    float posY() const { return float(nTitleY * 40 + 20); }
    std::array<uint8_t, 8> i64Id{};
    // The id as "lo_hi" in hexadecimal (pick-up answers) and as decimal text (store key).
    const std::string& szI64IDstr();
    const std::string& szI64IDstr1();
    int nID = 0;
    int nCount = 0;
    std::string nName;
    int nIcon = 0;
    bool IsGold = false;
    bool IsForceShow = false;
    // The owner's id as "lo_hi"; "0_0" nobody, "0" before it is set.
    std::string m_nOwnerId = "0";
    // Automatic pick-up skips the item until then (ms).
    int64_t nextpicktime = 0;
    bool IsAutoPickItem = false, IsAutoPickItem1 = false, IsAutoPickItem2 = false, IsAutoPickItem3 = false,
         IsAutoPickItem4 = false;
    bool boImageLoadOK = false;
    std::shared_ptr<platform::Image> picture;
    std::shared_ptr<platform::TextField> label;

    const std::string& szname() const { return szname_; }
    void szname(std::string text);
    void setUseID(const uint8_t* bytes8);
    // Fills the item from an add message and the item table.
    void item(const MapItemEventAdd& add);
    void UpdateAutoPickItem();
    // The first auto-pick class whose flag is set, or -1.
    int firstAutoPickClass() const;
    void LoadImage();
    void showName(bool flag);

private:
    void place(int x, int y);
    void release();
    std::string szname_;
    std::string id2_, id1_;
};

} // namespace client
