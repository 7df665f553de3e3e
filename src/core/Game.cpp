/*
 * Builds the root of the display tree, drives the per-frame work of the game and turns touches
 * into targets, walking and panel handling. The current Game and the main player sit in
 * function-local static slots, so the static accessors reach them without an instance at hand.
 * start builds the layers, fills the configuration tables, mounts the UI and enters the login
 * state; from then on onNativeEnterFrame updates the map while the game state lasts and onTouch
 * steers the player. The layers come from mountStack, so the background code needs that to have
 * run first. A touch is handled in two halves, with the creature found at its begin kept in
 * mTouchLockCreature until its end.
 */
#include "core/Game.h"

#include <cmath>
#include <sstream>

#include "component/VzComponent.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/MsgProc_KeepAlive.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "questMsg/npcdialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/guildManager.h"
#include "ui/guildPluge.h"
#include "ui/item/itemshowpanel.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/strengthensystem/strengthenItemStruct.h"

namespace client {

namespace {

constexpr const char* kTag = "game";
// Forms a listener key together with the Game pointer; setBackGround, cloudRunning,
// clearBackGround and the animation itself meet through that one key.
constexpr int kCloudSlot = 1;
// Frames are numbered from 1, so the textures run from ui_cloud_1 to ui_cloud_10.
constexpr int kCloudFrames = 10;
// An NPC this close (in cells, on both axes) is talked to, not walked to.
constexpr int kNpcTalkCells = 5;

// Returns a reference, so callers assign through the call. The pointer does not own the Game;
// ownerSlot does that for one made by create.
Game*& instanceSlot() {
    static Game* ins = nullptr;
    return ins;
}

std::shared_ptr<Game>& ownerSlot() {
    static std::shared_ptr<Game> owner;
    return owner;
}

// Kept apart from the Game, so replacing the Game through create leaves the player in place; reset
// lets go of both.
std::shared_ptr<MainPlayer>& playerSlot() {
    static std::shared_ptr<MainPlayer> player;
    return player;
}

std::shared_ptr<platform::Sprite> layer(const char* name) {
    auto s = platform::Sprite::create();
    s->setName(name);
    return s;
}

std::string cloudName(int i) { return "ui_cloud_" + std::to_string(i); }

} // namespace

// Set here rather than in create, so getme already answers while the rest of the setup runs.
Game::Game() { instanceSlot() = this; }

Game::~Game() {
    // When create replaces a Game, the new one is constructed before the old one is released. The
    // old destructor then finds the slot pointing at its successor and must leave it alone.
    if (instanceSlot() == this) instanceSlot() = nullptr;
    // The cloud listener captures this Game, so it has to go before the object does.
    if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListeners(this);
    if (restoredListener_) {
        if (auto* assets = AssetManager::current()) assets->removeEventListener(restoredListener_);
    }
    // The runtime may be torn down before the Game is, hence the check before get.
    if (contextListener_ && platform::Runtime::installed())
        platform::Runtime::get().removeEventListener(platform::EventType::ContextCreated, contextListener_);
}

Game* Game::getme() { return instanceSlot(); }

std::shared_ptr<Game> Game::create() {
    ownerSlot() = std::make_shared<Game>();
    ownerSlot()->setName("Game");
    return ownerSlot();
}

void Game::reset() {
    // Disposed explicitly, because another shared_ptr may keep the object alive after the owner
    // slot lets go.
    if (auto& g = ownerSlot()) g->dispose();
    ownerSlot().reset();
    // Covers that same case: as long as the destructor has not run, it cannot clear the slot.
    instanceSlot() = nullptr;
    playerSlot().reset();
    mlastOperateTime = 0;
    mlastIdleTime = 0;
    // The dispatcher is static and outlives the Game, so its listeners would otherwise carry over
    // to the next one.
    IconAmiModel().removeEventListeners();
}

MainPlayer& Game::mainPlayer() {
    // Creates the player on first use. Code that must not bring one into being asks hasMainPlayer
    // first, as the frame update does.
    if (!playerSlot()) playerSlot() = std::make_shared<MainPlayer>();
    return *playerSlot();
}

std::shared_ptr<MainPlayer> Game::mainPlayerPtr() {
    // Called for its side effect: it fills the slot, so the pointer returned is not null.
    mainPlayer();
    return playerSlot();
}

// Passing null empties the slot, and the next mainPlayer call then makes a fresh player.
void Game::setMainPlayer(std::shared_ptr<MainPlayer> player) { playerSlot() = std::move(player); }

bool Game::hasMainPlayer() { return playerSlot() != nullptr; }

platform::EventDispatcher& Game::IconAmiModel() {
    static auto model = std::make_shared<platform::EventDispatcher>();
    return *model;
}

int64_t Game::now() const { return platform::Runtime::get().nowMs(); }

void Game::mountLayers() {
    mountStack();
    mountUi();
}

void Game::mountStack() {
    // UIRoot_ doubles as the "already built" mark, so start may follow mountLayers without a
    // second set of layers.
    if (UIRoot_) return;
    // 1. The layers and the guide button.
    UIRoot_ = layer("Game.UIRoot");
    OverUIRoot_ = layer("Game.OverUIRoot");
    GuideLayer_ = layer("Game.displayobj.name.guildlayer");
    TopBGLayer_ = layer("Game.TopBGLayer");
    LoadMapUI_ = layer("Game.LoadMapUI");
    GuideBtn_ = platform::Image::create();
    GuideBtn_->setName("Game.displayobj.name.guildbtn");
    // Hidden until showGuildLayer; the button inside is the first child and stays the topmost one.
    GuideLayer_->setVisible(false);
    GuideBtn_->setPosition(float(Brov_Main::StageWidth - 200), float(Brov_Main::StageHeight - 70));
    GuideLayer_->addChild(GuideBtn_);
    bagcgroundsprite_ = layer("Game.bagcgroundsprite");
    bgImage_ = platform::Image::create();
    bgImage_->setName("Game.background");
    // Not attached to a parent here; setBackGround puts it on the background sprite for the login
    // picture.
    cloudImage_ = platform::Image::create();
    cloudImage_->setName("Game.cloud");

    // 2. The stack, bottom to top.
    gamemap::getme();
    addChild(gamemap::ins);
    addChild(bagcgroundsprite_);
    addChild(UIRoot_);
    addChild(OverUIRoot_);
    addChild(GuideLayer_);
    addChild(TopBGLayer_);
    addChild(LoadMapUI_);
}

void Game::mountUi() {
    // Has its own mark, separate from the layers, because start loads the tables between the two
    // steps. Without it a second call would register the touch handlers twice.
    if (uiMounted_) return;
    uiMounted_ = true;
    // 4. The UI manager's roots.
    VzUIManager::InitUI(UIRoot_, Brov_Main::StageWidth, Brov_Main::StageHeight, LoadMapUI_, OverUIRoot_);

    // 5. Touches: the root sees every touch (dialog touches bubble up to it).
    addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        if (auto* t = dynamic_cast<platform::TouchEvent*>(&e)) onTouch(*t);
    });
    GuideBtn_->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        if (t && t->getTouch(GuideBtn_.get(), platform::TouchPhase::Ended)) guildManager::Instance().closeForceGuide();
    });
    GuideLayer_->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        if (t && t->getTouch(GuideLayer_.get(), platform::TouchPhase::Ended)) guildManager::Instance().jjflyGuildnext();
    });
}

bool Game::start(StageEngine& engine) {
    (void)engine;
    // 1. and 2. The layers.
    mountStack();

    // 3. The configuration tables, before the UI manager and the touches.
    bool tablesOk = true;
    std::string worldmap;
    // The parsed XML is written back to text because the table setup takes a string. If the file
    // is not loaded, an empty string goes in.
    if (auto xml = AssetManager::getme().getXml("worldmap")) {
        std::ostringstream out;
        xml->save(out);
        worldmap = out.str();
    }
    std::string error;
    // A failure does not stop the start: it is logged, the login state is still entered, and the
    // caller learns of it from the return value.
    if (!mydb_gamecfg::Init_mydb_cfg(worldmap, &error)) {
        platform::logError(kTag, "the configuration tables are not complete: " + error);
        tablesOk = false;
    }
    // The world map records are built: the layout is not needed any more.
    AssetManager::getme().removeXml("worldmap");
    strengthenItemStruct::init();
    MagicManager::InitMagicInfo();

    // 4. and 5. The UI manager's roots and the touch handlers.
    mountUi();
    started_ = true;

    // 6. The login state.
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);

    // 7. After a lost GPU context every texture is uploaded again: redraw the
    // whole map and load one file at a time while in game.
    // 8. A GPU device made again after a loss: loads run wide in the game.
    contextListener_ = platform::Runtime::get().addEventListener(platform::EventType::ContextCreated, [](platform::Event&) {
        AssetManager::getme().numConnections = Brov_Main::g_gameProc == Brov_Main::PROG_GAME ? 20 : 3;
        // The map's tiles read their files into their textures again.
        if (gamemap::ins) gamemap::ins->restoreTiles();
    });
    restoredListener_ = AssetManager::getme().addEventListener(AssetManager::kTexturesRestored, [](const std::string&) {
        if (Brov_Main::g_gameProc == Brov_Main::PROG_GAME) {
            if (gamemap::ins) {
                // The flags ask the map for a full redraw; the map's own update runs from
                // onNativeEnterFrame.
                gamemap::ins->m_boNeedToDraw = true;
                gamemap::ins->m_boRedrawAll = true;
            }
            AssetManager::getme().numConnections = 1;
        } else {
            AssetManager::getme().numConnections = 3;
        }
    });
    return tablesOk;
}

void Game::onNativeEnterFrame() {
    // Read once, so the timers below compare against the same moment within a frame.
    const int64_t t = now();
    StageEngine* engine = StageEngine::current();
    // With no engine this counts as free drawing, which also skips the idle handling further down.
    const bool freeDraw = engine ? engine->boFreeDraw : true;
    // During a reconnect the state may differ from the game state, yet the map keeps updating.
    if (gamemap::ins && (Brov_Main::g_gameProc == Brov_Main::PROG_GAME || Brov_Main::isReconnect)) {
        // The teleport wait ends near the target, before the map moves anyone.
        LuaScript::xfxupdate();
        gamemap::ins->update();
        if (freeDraw && engine && engine->isStarted) {
            MsgProc_KeepAlive::pingTick(); // every 3000 ms in the game state
            // hasMainPlayer comes before mainPlayer, which would create a player. The automatic
            // task steps run up to level 59 and stop at 60.
            if (control::instance && hasMainPlayer() && mainPlayer().m_nLevel < 60) {
                npcdialog::getme().autoTaskUpdate();
                control::getme().AutoTaskstep();
            }
            // delayautoatt holds the time the wait began, and 0 means no wait is pending. It is
            // cleared once the delay has passed, whether or not auto attack was already on, so it
            // fires once.
            if (delayautoatt > 0 && t - delayautoatt > DELAYED_AUTOBATTLE_MS) {
                if (!mainPlayer().m_boAutoAttack) mainPlayer().SetAutoAttack(2000);
                delayautoatt = 0;
            }
            if (control::instance) control::getme().UpdateExpChange();
        }
    }
    if (!freeDraw && engine) {
        // Both marks must be set and older than the limit; 0 stands for "not set", so a fresh or
        // reset game does not count as idle.
        const bool idle = mlastIdleTime != 0 && mlastOperateTime != 0 && t - mlastIdleTime > IDLE_AFTER_MS &&
                          t - mlastOperateTime > IDLE_AFTER_MS;
        if (idle) {
            // Keeps the mode from being switched on again in each idle frame: a full idle period
            // has to pass between two switches.
            if (t - mAutoFramerateTime > IDLE_AFTER_MS) {
                mAutoFramerateTime = t;
                engine->noOperationMode = true;
            }
        } else if (!stUserSettingsEndecoder::settinginfo.boFps()) {
            // Reached on activity with the fps setting off; with the setting on, the mode is left
            // as it is.
            engine->noOperationMode = false;
        }
    }
    if (t - mIcondelay > ICON_STEP_MS) {
        // Restarts from the current time instead of adding one step, so a long frame yields one
        // animation event and not a burst to catch up.
        mIcondelay = t;
        IconAmiModel().dispatchEventWith(ICON_ANI_EVENT);
    }
}

void Game::finishping(int roundTripMs) {
    if (!control::instance) return;
    control& hud = *control::instance;
    if (!hud.visible() || !hud.pingVisible()) return;
    // A negative time shows as 0, and one above MAX_PING_SHOWN shows as that limit.
    hud.pingCount(std::min(MAX_PING_SHOWN, std::max(0, roundTripMs)));
}

// ---- backgrounds

void Game::setBackGround(const std::string& picname, bool, const std::string& selfUrl) {
    AssetManager& assets = AssetManager::getme();
    // The load below may finish after this Game is gone; the weak pointer lets the callback find
    // out before it touches any member.
    std::weak_ptr<DisplayObject> weak = weakFromThis();
    // Three ways in: without a URL the texture is loaded on the spot; with one, it is queued if
    // not yet loaded and placed when the queue finishes, or placed at once if it is there. Until a
    // texture arrives the old background stays.
    if (selfUrl.empty()) {
        auto texture = assets.loadSyncTexture("textures/" + picname + ".vmpk", picname, picname, true);
        if (texture) {
            assets.setLastUseTime(picname, 0);
            placeBackground(texture, picname);
        } else {
            platform::logWarn(kTag, "background picture " + picname + " is missing; the background stays as it was");
        }
    } else if (!assets.getTexture(picname)) {
        assets.enqueue(selfUrl);
        assets.loadQueue(nullptr, [this, weak, picname] {
            if (weak.expired()) return;
            if (auto texture = AssetManager::getme().getTexture(picname)) placeBackground(texture, picname);
            else platform::logWarn(kTag, "background picture " + picname + " could not be loaded");
        });
    } else {
        placeBackground(assets.getTexture(picname), picname);
    }

    StageEngine& engine = StageEngine::getme();
    if (picname == "login_dlbg") {
        // placeBackground inserts the picture at index 0, so the cloud stays above it even when
        // the picture arrives later.
        bagcgroundsprite_->addChild(cloudImage_); // topmost
        // The first frame stands for the whole set: if it is missing, all ten are queued, and
        // cloudStep passes over the ones that have not arrived.
        if (auto cloud = assets.getTexture(cloudName(1))) {
            cloudImage_->setTexture(cloud);
            cloudImage_->readjustSize();
        } else {
            for (int i = 1; i <= kCloudFrames; ++i)
                assets.enqueue(SystemUtil::getme().platPath("textures/" + cloudName(i) + ".vmpk"));
            assets.loadQueue();
        }
        engine.addStageEnterFrameListener(
            StageListenerKey(this, kCloudSlot), [this](const StageTimerData&) { cloudStep(); }, CLOUD_STEP_MS);
    } else {
        // Any other picture needs no cloud timer, so one left from the login picture is stopped.
        engine.removeStageEnterFrameListener(StageListenerKey(this, kCloudSlot));
    }
}

void Game::placeBackground(const std::shared_ptr<platform::Texture>& texture, const std::string& picname) {
    if (!texture) return;
    AssetManager& assets = AssetManager::getme();
    if (assets.getTextureAtlas(picname)) assets.setLastUseTime(picname, 0);
    // The atlas may be registered under either of two names; for "login_dlbg" the second is
    // "login_dlbg.vmpk:login_dlbg". clearBackGround removes both forms.
    const std::string syncAtlas = picname + ".vmpk:" + picname;
    if (assets.getTextureAtlas(syncAtlas)) assets.setLastUseTime(syncAtlas, 0);
    if (!bagcgroundsprite_->parent()) {
        // After clearBackGround the sprite has no parent and goes back directly above the map.
        // With the map at index 0 it lands at 1; with no map, -1 + 1 puts it at the bottom.
        const int mapIndex = gamemap::ins ? getChildIndex(gamemap::ins.get()) : -1;
        addChildAt(bagcgroundsprite_, mapIndex + 1);
    }
    bgImage_->setTexture(texture);
    bgImage_->readjustSize();
    if (bgImage_->parent() != bagcgroundsprite_.get()) bagcgroundsprite_->addChildAt(bgImage_, 0);
    bagcgroundsprite_->setPosition(0, 0);
    // A size of zero is replaced by 1 to keep the divisions below valid.
    const float w = texture->width() > 0 ? texture->width() : 1, h = texture->height() > 0 ? texture->height() : 1;
    // Each axis is scaled on its own, so the picture fills the stage without keeping its
    // proportions: 640 wide on a stage of 1280 gives 2. The scale sits on the sprite, so the cloud
    // is stretched with it.
    bagcgroundsprite_->setScaleX(float(Brov_Main::StageWidth) / w);
    bagcgroundsprite_->setScaleY(float(Brov_Main::StageHeight) / h);
    bgName_ = picname;
}

bool Game::cloudRunning() const {
    auto* engine = StageEngine::current();
    // The registered listener is itself the running state; there is no separate flag to keep in
    // step.
    return engine && engine->hasStageEnterFrameListener(StageListenerKey(this, kCloudSlot));
}

void Game::cloudStep() {
    // After frame 10 the index stands at 11, and the next step wraps it to 1.
    if (cloudindex_ > kCloudFrames) cloudindex_ = 1;
    if (auto frame = AssetManager::getme().getTexture(cloudName(cloudindex_))) {
        cloudImage_->setTexture(frame);
        cloudImage_->readjustSize();
    }
    // Advances even when the frame is not loaded; the previous picture then stays for one more
    // step.
    ++cloudindex_;
}

void Game::clearBackGround() {
    // Stopped before the frames are removed, so no later step asks for them.
    if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, kCloudSlot));
    AssetManager& assets = AssetManager::getme();
    for (int i = 1; i <= kCloudFrames; ++i) assets.removeTextureAtlas(cloudName(i), true);
    if (cloudImage_) cloudImage_->removeFromParent();
    if (bagcgroundsprite_) bagcgroundsprite_->removeFromParent();
    if (TopBGLayer_) TopBGLayer_->removeChildren();
    for (const char* name : m_BgImages) {
        assets.removeTextureAtlas(name, true);
        assets.removeTextureAtlas(std::string(name) + ".vmpk:" + name, true);
    }
    bgName_.clear();
}

// ---- guide layer

void Game::GuildLayerAddChild(std::shared_ptr<platform::DisplayObject> obj) {
    if (!obj || !GuideLayer_) return;
    // Keeps the button last and therefore on top. With [A, button] the count is 2, the new object
    // goes in at index 1, and the result is [A, new, button].
    if (GuideLayer_->numChildren() > 0) {
        GuideLayer_->addChildAt(std::move(obj), GuideLayer_->numChildren() - 1);
    } else {
        // An empty layer gets its button back first, then the object goes in underneath.
        GuideLayer_->addChild(GuideBtn_);
        GuideLayer_->addChildAt(std::move(obj), 0);
    }
}

void Game::GuildLayerRemoveChilds() {
    // The loop takes children from the bottom until one is left. That one is the button, because
    // GuildLayerAddChild keeps it last.
    if (!GuideLayer_) return;
    while (GuideLayer_->numChildren() > 1) GuideLayer_->removeChildAt(0);
}

void Game::cleanGuildLayer() {
    guildPluge::Instance().Close();
    GuildLayerRemoveChilds();
    if (GuideLayer_) GuideLayer_->setVisible(false);
    if (GuideBtn_) GuideBtn_->setVisible(false);
    m_maptouchable = true;
}

void Game::showGuildLayer() {
    if (GuideLayer_) GuideLayer_->setVisible(true);
    if (GuideBtn_) GuideBtn_->setVisible(true);
    // onTouch returns early while this is false, so taps on the guide do not move the player;
    // cleanGuildLayer turns it back on.
    m_maptouchable = false;
}

// Memory is freed as soon as it is unused here; there is no collector to run.
void Game::gc() {}

// ---- touch targeting

bool Game::onUIRoot(const platform::DisplayObject* target) const {
    // A missing target gives false, and onTouch then treats the touch as one on the map.
    return target && UIRoot_ && target->isInside(UIRoot_.get());
}

void Game::onTouch(platform::TouchEvent& e) {
    const int64_t t = now();
    // Noted before the state check, so touches at login or under the guide count as activity for
    // the idle test too.
    mlastOperateTime = int32_t(t);
    if (Brov_Main::g_gameProc != Brov_Main::PROG_GAME || !m_maptouchable) return;

    // Gives the touch's offset from a creature's origin in screen pixels. With the map at x -100,
    // scale 2 and the creature at 300, its origin is at 500 on screen, so a touch at 520 gives 20.
    auto relative = [](const BaseCreature& c, int sx, int sy) {
        const float mapX = gamemap::ins ? gamemap::ins->x() : 0, mapY = gamemap::ins ? gamemap::ins->y() : 0;
        const float scX = gamemap::ins ? gamemap::ins->scaleX() : 1, scY = gamemap::ins ? gamemap::ins->scaleY() : 1;
        return platform::Point{float(sx) - (c.x() * scX + mapX), float(sy) - (c.y() * scY + mapY)};
    };

    const auto began = e.getTouches(nullptr, platform::TouchPhase::Began);
    const auto ended = e.getTouches(nullptr, platform::TouchPhase::Ended);

    // A begin too soon after the last accepted one is ignored. Lifting the finger sets the mark to
    // 0, so the next tap after a lift passes at once.
    if (began.size() == 1 && t - int64_t(mLastTouchBegin) > TOUCH_DEBOUNCE_MS) {
        MainPlayer& me = mainPlayer();
        if (me.isDead() || reviveDialog::instance) return;
        mLastTouchBegin = uint32_t(t);
        const platform::Touch& touch = began.front();
        const int sx = int(touch.globalX), sy = int(touch.globalY);
        auto target = touch.target.lock();
        if (!onUIRoot(target.get())) {
            // A tap on the map takes control back by hand: automatic attack, quest, travel and
            // targeting are switched off before the new target is chosen.
            if (me.m_boAutoAttack) {
                me.m_sFindMonster.clear();
                me.set_m_boAutoAttack(false);
            }
            me.m_boAutoQuest = false;
            minimapDialog::m_bGotofly = false;
            me.stopSutoAttack();
            me.m_boAutoRoad = false;
            randomStarDialog::m_boAutoTarget = false;
            if (gamemap::ins) gamemap::ins->ClearMapRoadPoint();

            std::shared_ptr<BaseCreature> locked;
            bool summonHit = false;
            const auto self = mainPlayerPtr();
            for (const auto& c : CreatureManager::values()) {
                // The player's own figure is passed over, so a tap on it ends in the branch for
                // "nothing locked".
                if (!c || c == self) continue;
                const auto p = relative(*c, sx, sy);
                if (!c->inTouch(p.x, p.y)) continue;
                // A later hit replaces an earlier one, but a player ends the search. With a
                // monster and then a player under the finger, the player is locked.
                locked = c;
                if (c->isPlayer()) break;
                if ((c->isMonster() || c->isPet()) && c->m_nDress == SUMMON_DRESS) summonHit = true;
            }
            mTouchLockCreature = locked;
            // Leaves before any targeting or walking, but after the lock is stored, so the end of
            // the touch can still use it.
            if (summonHit && stUserSettingsEndecoder::settinginfo.boBlockSummon()) return;
            if (!locked) {
                // Locking the player itself matters at the end of the touch: an empty lock would
                // clear the hit target there, including the self-target a Taoist may set just
                // below.
                mTouchLockCreature = self;
                me.onTouch(touch.globalX, touch.globalY, true);
                me.m_boTouchDown = true;
                me.setHitTarget(nullptr);
                if (me.m_nJob == enumCreature::JOB_TAOIST) {
                    const auto p = relative(me, sx, sy);
                    if (me.inTouch(p.x, p.y)) me.setHitTarget(self);
                }
            } else {
                me.m_boAutoBattle = true;
                me.setHitTarget(locked);
                me.ClickSTOP();
                if (control::instance && !control::instance->m_cTargetPanel->visible())
                    control::instance->m_cTargetPanel->setVisible(true);
                // Both axes must be within 5 cells. With the player at (95, 103) and the NPC at
                // (100, 100) the gaps are 5 and 3, so no walk starts; from x 94 the gap is 6 and
                // the player walks.
                const bool nearNpc = locked->isNPC() && std::abs(locked->m_nMapX - me.m_nMapX) <= kNpcTalkCells &&
                                     std::abs(locked->m_nMapY - me.m_nMapY) <= kNpcTalkCells;
                if (!nearNpc) me.onTouch(touch.globalX, touch.globalY, true);
                me.m_boTouchDown = false;
            }
            if (control::instance) control::instance->hideBuffList();
        } else {
            me.m_boTouchDown = false;
            if (itemshowpanel::instance && itemshowpanel::instance->visible()) {
                auto* widget = dynamic_cast<VzComponent*>(target.get());
                // The pointer form of any_cast gives null for another type instead of throwing. A
                // widget without a matching text tag therefore closes the item panel like any
                // other touch.
                const std::string* extend = widget ? std::any_cast<std::string>(&widget->getExtendData()) : nullptr;
                if (!extend || *extend != "isItempanelBtn") itemshowpanel::instance->setVisible(false);
            }
            if (control::instance) control::instance->onUiRootTouch(target.get());
        }
    }

    // Not an else of the begin part, since one event can carry both a begin and an end.
    if (ended.size() == 1) {
        mLastTouchBegin = 0;
        MainPlayer& me = mainPlayer();
        me.m_boTouchDown = false;
        const platform::Touch& touch = ended.front();
        auto target = touch.target.lock();
        if (!onUIRoot(target.get())) {
            // The lock is weak: if the creature has been destroyed since the touch began, nothing
            // is touched and the hit target is cleared instead.
            if (auto locked = mTouchLockCreature.lock()) {
                const auto p = relative(*locked, int(touch.globalX), int(touch.globalY));
                if (locked->inTouch(p.x, p.y)) locked->onTouched();
                // Whether or not the finger is still on it: the touch that
                // the summon setting stopped at its begin targets it here.
                if (locked != mainPlayerPtr()) me.setHitTarget(locked);
                mTouchLockCreature.reset();
            } else {
                me.setHitTarget(nullptr);
            }
        }
        if (control::instance) {
            control& hud = *control::instance;
            // A tap outside the quest panel forgets the last clicked quest. The choose list then
            // stays open just for a remembered quest of type 0 or 4.
            if (!hud.onQuestPanel(target.get())) hud.lastClickQuest.reset();
            if (!hud.lastClickQuest || (hud.lastClickQuest->_type != 4 && hud.lastClickQuest->_type != 0))
                hud.m_cQuestPanel.hideChooseList();
        }
    } else if (ended.size() == 3) {
        // Three fingers lifted together also end the debounce wait, but skip the targeting above.
        mLastTouchBegin = 0;
    }
}

} // namespace client
