#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client {

struct stARoadPoint;

// The map dialog (layout "minimapnew"). Tab 0 shows the current map as one
// picture scaled into 720 x 450 with the NPC, boss and door markers of the
// minimap tables, the player's animated icon, the dots of the route being
// walked, the player's cell and the map name; a tap on the picture walks the
// player to the tapped cell. Tab 1 is the world map: region buttons that run
// the script command configured for their map. On maps where the server
// allows it, the members of a cross-server boss fight are shown as dots.
//
// Marker positions use the picture's coordinates: a cell (x, y) maps to
// (x * 56 * sx, y * 40 * sy) with sx = 720 / map width and sy = 450 / map
// height in map pixels (from the map information row).
class minimapDialog : public VzDialog {
public:
    static constexpr int MAPWIDTH = 720;
    static constexpr int MAPHEIGH = 450;
    static constexpr int PLAYERNOM = 1;
    static constexpr int PLAYERRUN = 2;
    static constexpr int PLAYEROVER = 3;
    static constexpr int PLAYERSTART = 4;
    static constexpr int ICON_STEP_MS = 500;
    static constexpr int MEMBER_REFRESH_MS = 3000;
    static constexpr int RANDOM_TELEPORT_ITEM = 42;
    static constexpr int FIRST_TEMPLE = 3057;
    static constexpr int LAST_TEMPLE = 3064;

    static inline std::shared_ptr<minimapDialog> instance;
    static minimapDialog& getme();
    // Whether the dialog was ever made in this run (closing it clears
    // instance, not this).
    static inline bool m_boEverMade = false;
    // The dialog exists and is shown.
    static bool isShown() { return instance && instance->visible(); }

    // A fly-to from the minimap is pending (the HUD's banner clears it).
    static inline bool m_bGotofly = false;
    // The walk command of the last accepted tap ("findpoint`map`x`y").
    static inline std::string m_flystr;
    // Hands m_flystr to the script (a teleport to the tapped cell).
    static void flytoshoes();

    void LoadokInit() override;
    void setVisible(bool v) override;
    void dispose() override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;

    void oneOpenMap();
    void setMinimap(int id = 0);
    void setXYnow(const std::string& text);
    void drawClear();
    void drawPalyer();
    void drawPalyerline(const stARoadPoint& point, int length);
    // The map view's update while the dialog is shown and a route is pending:
    // clear, the icon, then a dot on every third point from the last.
    void drawRoute(const std::vector<stARoadPoint*>& route);
    void setPlayerState(int n);
    // A tap on the picture at this point of the picture's coordinates.
    void tapMap(float localX, float localY);
    // The world map's region button of that map was tapped.
    void tapRegion(int mapId);
    void useRandomTeleport();

    // ---- what tests and the HUD read
    int m_nShowMapid = 0;
    int m_nMapWidth = 0, m_nMapHeight = 0;
    int mapgenid = 0;
    int mapgenidNo = 0;
    int m_nPlayState = PLAYERNOM;
    int m_nPlayIndex = 1;
    int nSTANDCount = 0;
    float scaleX() const { return m_nMapWidth > 0 ? float(MAPWIDTH) / float(m_nMapWidth) : 1.0f; }
    float scaleY() const { return m_nMapHeight > 0 ? float(MAPHEIGH) / float(m_nMapHeight) : 1.0f; }
    const std::shared_ptr<platform::Image>& picture() const { return picture_; }
    const std::shared_ptr<platform::Sprite>& markerLayer() const { return markers_; }
    const std::shared_ptr<platform::Sprite>& memberLayer() const { return members_; }
    const std::shared_ptr<platform::Sprite>& routeLayer() const { return route_; }
    const std::shared_ptr<platform::Image>& playerIcon() const { return icon_; }
    // The region buttons by map id, and their script commands.
    std::map<int, std::shared_ptr<VzComponent>> m_chmPanel;
    std::map<int, std::string> m_cFlyhashmap;
    std::vector<std::string> m_loadedOps;
    bool memberRefreshRunning() const { return memberTimer_; }

private:
    void buildWorldMap(const std::shared_ptr<VzComponent>& page);
    void selectRegion(int mapId);
    void DrawNpcs();
    void createmapgate(int id);
    void placeIcon();
    void iconStep();
    void startIconTimer();
    void requestMembers();
    void placePicture(std::shared_ptr<platform::Texture> texture);
    void moveLayers();
    std::shared_ptr<platform::TextField> takeLabel();
    std::shared_ptr<platform::Image> takeImage(std::vector<std::shared_ptr<platform::Image>>& pool);
    std::vector<std::pair<int, int>> templeBoxes() const;

    bool built_ = false;
    std::shared_ptr<platform::Image> picture_;
    std::shared_ptr<platform::Sprite> markers_, members_, route_, icons_;
    std::shared_ptr<platform::Image> icon_;
    std::vector<std::shared_ptr<platform::TextField>> labelPool_;
    std::vector<std::shared_ptr<platform::Image>> imagePool_, dotPool_, friendPool_, enemyPool_;
    bool doorPoll_ = false;
    bool iconTimer_ = false;
    bool memberTimer_ = false;
    int pictureFor_ = -1; // the picture number whose file is being loaded
};

} // namespace client
