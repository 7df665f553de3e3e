#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace client::platform {
class Image;
class Texture;
class TouchEvent;
} // namespace client::platform

namespace client {

class BaseCreature;
class MainPlayer;
class StageEngine;

// The root of the drawn tree: the fixed stack of layers (map view, background,
// dialogs, over-dialog layer, guide, top background, map-loading layer), the
// per-frame game tick (which asks for the ping in frames with spare time; the
// keep-alive traffic owns the ping and its reply), the login and map-loading backgrounds
// with the cloud animation, the newcomer-guide overlay and the targeting of
// touches on the map. One object for the run; the entry class makes it when
// it creates the engine and starts it once the first assets are in.
class Game : public platform::Sprite {
public:
    static constexpr int IDLE_AFTER_MS = 5000;
    static constexpr int ICON_STEP_MS = 100;
    static constexpr int CLOUD_STEP_MS = 100;
    static constexpr int TOUCH_DEBOUNCE_MS = 500;
    static constexpr int DELAYED_AUTOBATTLE_MS = 5000;
    static constexpr int MAX_PING_SHOWN = 999;
    static constexpr int SUMMON_DRESS = 10006;
    static constexpr const char* ICON_ANI_EVENT = "iconAni#_@Event";

    Game();
    ~Game() override;

    // The one root, or null before the engine made it.
    static Game* getme();
    static std::shared_ptr<Game> create();
    static void reset();

    // The local player: made on the first read after it was dropped.
    static MainPlayer& mainPlayer();
    static std::shared_ptr<MainPlayer> mainPlayerPtr();
    static void setMainPlayer(std::shared_ptr<MainPlayer> player);
    static bool hasMainPlayer();

    // ---- process-wide fields
    static inline int32_t mlastOperateTime = 0;
    static inline int32_t mlastIdleTime = 0;
    // The event source of the item slots' icon animation.
    static platform::EventDispatcher& IconAmiModel();

    // Builds the layers, reads the configuration tables, sets the UI up and
    // enters the login state. Returns false (with a log line) when the
    // configuration tables could not be built; the layers stand either way.
    bool start(StageEngine& engine);
    // The layers, the guide button, the UI manager's roots and the touch
    // handlers, without the tables or the login state (start does this first;
    // a scene shown on its own calls it alone). Once only.
    void mountLayers();
    bool started() const { return started_; }

    // The per-frame game tick (after the message pump).
    void onNativeEnterFrame();
    // Shows a ping's round trip (capped at 999 ms) on the HUD's ping display
    // when the HUD and its ping panel are visible.
    void finishping(int roundTripMs);

    // The background picture of the login, role and map-loading screens.
    void setBackGround(const std::string& picname, bool isloadmap = false, const std::string& selfUrl = "");
    void clearBackGround();
    bool cloudRunning() const;
    int cloudindex() const { return cloudindex_; }

    // ---- guide layer
    void GuildLayerAddChild(std::shared_ptr<platform::DisplayObject> obj);
    void GuildLayerRemoveChilds();
    void cleanGuildLayer();
    void showGuildLayer();

    static void gc();

    // ---- layers
    const std::shared_ptr<platform::Sprite>& UIRoot() const { return UIRoot_; }
    const std::shared_ptr<platform::Sprite>& OverUIRoot() const { return OverUIRoot_; }
    const std::shared_ptr<platform::Sprite>& GuideLayer() const { return GuideLayer_; }
    const std::shared_ptr<platform::Sprite>& TopBGLayer() const { return TopBGLayer_; }
    const std::shared_ptr<platform::Sprite>& LoadMapUI() const { return LoadMapUI_; }
    const std::shared_ptr<platform::Image>& GuideBtn() const { return GuideBtn_; }
    const std::shared_ptr<platform::Sprite>& bagcgroundsprite() const { return bagcgroundsprite_; }
    const std::shared_ptr<platform::Image>& backgroundImage() const { return bgImage_; }
    const std::shared_ptr<platform::Image>& cloudImage() const { return cloudImage_; }
    // The name of the background picture shown now, empty when none.
    const std::string& backgroundName() const { return bgName_; }

    // ---- fields of the tick and the touch handler
    bool m_maptouchable = true;
    int32_t delayautoatt = 0;
    int64_t mIcondelay = 0;
    int64_t mAutoFramerateTime = 0;
    uint32_t mLastTouchBegin = 0;
    std::weak_ptr<BaseCreature> mTouchLockCreature;
    static inline const std::array<const char*, 3> m_BgImages{"login_dlbg", "login_dlbgc", "ui_bgimg"};

    void onTouch(platform::TouchEvent& e);

private:
    // Steps 1 and 2 of the start (the layers in their stack), and 4 and 5
    // (the UI manager's roots, the touch handlers).
    void mountStack();
    void mountUi();
    bool uiMounted_ = false;
    void placeBackground(const std::shared_ptr<platform::Texture>& texture, const std::string& picname);
    void cloudStep();
    int64_t now() const;
    bool onUIRoot(const platform::DisplayObject* target) const;

    bool started_ = false;
    std::shared_ptr<platform::Sprite> UIRoot_, OverUIRoot_, GuideLayer_, TopBGLayer_, LoadMapUI_;
    std::shared_ptr<platform::Image> GuideBtn_;
    std::shared_ptr<platform::Sprite> bagcgroundsprite_;
    std::shared_ptr<platform::Image> bgImage_;
    std::shared_ptr<platform::Image> cloudImage_;
    std::string bgName_;
    int cloudindex_ = 1;
    int restoredListener_ = 0;
    uint64_t contextListener_ = 0;
};

} // namespace client
