// The HUD's smaller timed displays: the frame-rate probe, the wine buff tip,
// the gain numbers, the rebirth boss's refresh countdown and the next-unlock
// notice.
#include <algorithm>
#include <charconv>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/stHealthChange.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/getNumberTextures.h"
#include "platform/display/Image.h"
#include "ui/comingsoonManager.h"
#include "ui/control.h"
#include "ui/hud/HudBuffs.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {


// A missing entry gives an empty string, so callers can pass the result straight on without a null
// check.
std::string globalText(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Without a running stage engine the time is 0, so any difference of two such readings is 0 as
// well.
int64_t nowMs()
{
    StageEngine* engine = StageEngine::current();
    return engine ? engine->clock().nowMs() : 0;
}

} // namespace

// ---------------------------------------------------------------- frame-rate probe

void control::testFPs()
{
    // When start() refuses, no timer is registered and the last frame's stamp stays as it was.
    if (!fps_.start()) return;
    // Stamped before the timer is registered, so the first measured frame counts from here and not
    // from an older reading.
    fpsLastFrame_ = nowMs();
    every(kFpsTimer, 0, [](control& hud) {
        const int64_t now = nowMs();
        // The cast comes before the division: 16 ms gives 0.016, where whole-number division would
        // give 0.
        const double seconds = double(now - hud.fpsLastFrame_) / 1000.0;
        hud.fpsLastFrame_ = now;
        hud.fpsFrame(seconds);
    });
}

void control::fpsFrame(double seconds)
{
    if (!fps_.running()) return;
    const bool slow = fps_.frame(seconds);
    // frame() may have ended the probe. The timer is stopped before the check for slowness,
    // because a probe that ends on a fast device leaves through the next return and would
    // otherwise keep its timer.
    if (!fps_.running()) stopTimer(kFpsTimer);
    if (!slow) return;
    // A device that cannot keep up: the low-quality settings, sent once.
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boBlockOtherplayer(true);
    s.boBlockguildplayer(true);
    s.boBlockplayerTitle(true);
    s.boBlockSummon(true);
    s.boBlockMonster(true);
    s.boFps(true);
    s.boCloseWing(true);
    s.boCloseDress(true);
    // Sent after all seven flags are set, so one send covers the whole change.
    s.send();
    setServerGlobalStringMsg(globalText("system", 251), 6);
}

// ---------------------------------------------------------------- buff list

void control::onBuffList()
{
    // Toggles the list. Panel 162 is hidden in both directions, whether the list opens or closes.
    auto list = panel(391);
    list->setVisible(!list->visible());
    panel(162)->setVisible(false);
}

void control::hideBuffList() { panel(391)->setVisible(false); }

void control::onUiRootTouch(platform::DisplayObject* target)
{
    // A touch on button 390 is left out here, so this handler never closes the list in response to
    // it.
    if (!panel(391)->visible() || !target || target == button(390).get()) return;
    // The list stays open for a touch on its rows (any depth inside list box 392).
    const platform::DisplayObject* rows = getComponent(392).get();
    // The walk starts at the target itself, so a touch directly on the box counts as inside.
    // Reaching the root without meeting the box means the touch was outside.
    for (const platform::DisplayObject* d = target; d; d = d->parent())
        if (d == rows) return;
    hideBuffList();
}

// ---------------------------------------------------------------- wine buff

void control::showWineBuff(int buffid, int active)
{
    auto holder = panel(351);
    // Both 0 and 1 show the tip; any other value takes it down and clears picture, label and
    // timer. The id is stored before setWinePicture, which builds the texture name from it.
    if (active == 0 || active == 1) {
        cur_winbuffid = buffid;
        panel(376)->setVisible(true);
        setWinePicture();
        wineFrames_ = 0;
        every(kWineTimer, 0, &control::wineFrame);
    } else {
        cur_winbuffid = -1;
        panel(376)->setVisible(false);
        holder->removeChildren();
        label(352)->setText("");
        stopTimer(kWineTimer);
    }
    // True in the show branch even for a buff id of 0. In the other branch the id is -1, so both
    // halves are false.
    setTip(376, cur_winbuffid > 0 || (active == 0 || active == 1));
}

void control::setWinePicture()
{
    auto holder = panel(351);
    // Cleared before the early returns below, so a missing atlas or texture leaves an empty holder
    // and not the previous buff's picture.
    holder->removeChildren();
    AssetManager* am = AssetManager::current();
    // Without the extra atlas it is loaded again; its arrival sets the
    // picture (applyExtraAtlas). An atlas without the picture shows the tip
    // without one.
    if (am && !am->getTextureAtlas("ui_control_addtex")) {
        loadExtraAtlas();
        return;
    }
    // Buff id 3 asks for "main_winebuff_3_1". With no asset manager the texture is null and the
    // method ends on the next line.
    auto texture = am ? am->getTextureInAtlas("ui_control_addtex", "main_winebuff_" + std::to_string(cur_winbuffid) + "_1") : nullptr;
    if (!texture) return;
    auto image = platform::Image::create(texture);
    // Centred on whole pixels: a holder of 100 and an image of 61 leave 39, which the shift halves
    // to 19.
    image->setPosition(float(int(holder->width() - image->width()) >> 1), -2);
    holder->addChild(image);
}

void control::wineFrame()
{
    // Counts timer calls, not time: 59 calls pass without effect, the 60th resets the count and
    // rewrites the label.
    if (++wineFrames_ < 60) return;
    wineFrames_ = 0;
    wineLabel();
}

void control::wineLabel()
{
    if (!Game::hasMainPlayer()) return;
    const auto& buffs = Game::mainPlayer().m_BuffMap;
    auto it = buffs.find(cur_winbuffid);
    // A buff that has left the player's map leaves the label's last text in place.
    if (it == buffs.end()) return;
    label(352)->setText(hud::wineTime(it->second.nBuffTime, nowMs() - it->second.nBuffStartTime));
}

// ---------------------------------------------------------------- gain numbers

void control::GoldandExpShowChange(int kind, int64_t value)
{
    if (value == 0) return;
    auto sprite = getNumberTextures("+" + std::to_string(value), false, "main_huang_hpnumber_add", nullptr, kind);
    // A number whose sprite could not be made is never queued.
    if (!sprite) return;
    auto holder = std::make_unique<stHealthChange>();
    holder->setHealth(sprite);
    gainNumbers_.push_back(std::move(holder));
}

// Takes one step for the number at the front of the queue on each call: drop it if its sprite is
// gone, show it, or move it up. Later numbers wait until the front one starts to fade.
void control::UpdateExpChange()
{
    // Numbers that finished fading are gone.
    std::erase_if(gainFading_, [](const std::unique_ptr<stHealthChange>& h) { return !h->health(); });
    if (gainNumbers_.empty()) return;
    stHealthChange& first = *gainNumbers_.front();
    if (!first.health()) {
        gainNumbers_.pop_front();
        return;
    }
    if (!first.shown) {
        // The flag lets a number be attached and its start time stamped only once; the rise begins
        // with the next call.
        first.shown = true;
        auto area = panel(136);
        area->addChild(first.health());
        first.health()->setPosition(580, 0);
        gainStart_ = nowMs();
        return;
    }
    // The rise is 7 pixels a call, while its end depends on the clock. With a call every 20 ms the
    // 25th reaches 500 ms, after 175 pixels.
    first.health()->setY(first.health()->y() - 7);
    if (nowMs() - gainStart_ >= 500) {
        // Moved out before the pop, which would otherwise destroy the holder with its queue slot.
        // gainFading_ then keeps it alive until its sprite is gone, while the next number can
        // already show.
        auto done = std::move(gainNumbers_.front());
        gainNumbers_.pop_front();
        done->startfadeout();
        gainFading_.push_back(std::move(done));
    }
}

// ---------------------------------------------------------------- rebirth boss countdown

void control::requireZSBoss() { LuaScript::sendLuaPack("guaiwusiwang_huoqu", "control`43,3"); }

void control::showZSRefresh(const std::vector<std::string>& res)
{
    // The old countdown goes first, so a payload that turns out unusable leaves the panel hidden.
    hideZSRefresh();
    if (res.size() < 2 || res[1].empty()) return;
    const int current = gamemap::ins ? gamemap::ins->mapId() : 0;
    const auto seconds = hud::rebirthBossSeconds(res, current, [](int map, int monster) {
        return gamemap::ins && gamemap::ins->isZSMap(map, monster);
    });
    if (!seconds) return;
    // Start and length are stored and the rest is worked out from the clock, so late or skipped
    // calls cause no drift.
    m_zsBegin = nowMs();
    m_zsResidue = *seconds;
    panel(399)->setVisible(true);
    every(kRebirthTimer, 0, &control::zsFrame);
}

void control::zsFrame()
{
    // Elapsed time is cut to whole seconds: of 90 seconds, 88 are left after 2500 ms. At 0, or
    // once the panel has been hidden elsewhere, the countdown ends and its timer stops.
    const int64_t left = m_zsResidue - (nowMs() - m_zsBegin) / 1000;
    if (left > 0 && panel(399)->visible()) {
        const std::string* format = BdfManager::getGlobalString("system", 225);
        label(401)->setText(sprintf(format ? *format : std::string("%s"), hud::formatTime(left)));
    } else {
        hideZSRefresh();
    }
}

void control::hideZSRefresh()
{
    panel(399)->setVisible(false);
    stopTimer(kRebirthTimer);
    m_zsBegin = 0;
    m_zsResidue = 0;
}

// ---------------------------------------------------------------- next-unlock notice

void control::setcomingsoon(int level)
{
    const auto row = comingsoonManager::getLvData(level);
    if (!row) {
        panel(287)->setVisible(false);
        panel(325)->setVisible(false);
        return;
    }
    panel(287)->setVisible(true);
    // A row whose clvl is 30 asks for the image "main_openLevel30".
    panel(356)->setBgImage("main_openLevel" + std::to_string(row->clvl), "1", true);
    panel(290)->setBgImage("main_comingicon" + std::to_string(row->oc), "1", true);
}

void control::onCloseComingsoon()
{
    panel(287)->setVisible(false);
    panel(325)->setVisible(false);
}

} // namespace client

namespace client {

// ---------------------------------------------------------------- picture alerts

namespace {
// Serves both as the atlas key and as the file name in the load path, so the two must stay the
// same.
constexpr const char* kAlertAtlas = "main_taskAlertImg";
} // namespace

void control::enableTaskImgAlerts()
{
    const auto& rows = mydb_gamecfg::mydb_img_alerte_Array;
    if (rows.empty() || !rows.front()) return;
    const int level = Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0;
    // Only the first row's limit counts, and it is inclusive: with a limit of 50, level 50 goes on
    // and level 51 stops here.
    if (rows.front().getInt("limitelvl") < level) return;
    AssetManager* am = AssetManager::current();
    if (am && am->getTextureAtlas(kAlertAtlas)) imgAlerts_ = true;
    else createImgalertTexs();
}

void control::createImgalertTexs()
{
    AssetManager* am = AssetManager::current();
    if (!am) return;
    // The load can finish after the HUD is gone. A weak pointer neither keeps it alive nor
    // dangles, and the callback also skips a HUD that is disposed but still referenced.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    am->enqueue(am->services().platformFolder + "/uishow/" + kAlertAtlas + ".vmpk");
    am->loadQueue(
        [weak](double progress) {
            if (progress < 1) return;
            if (auto hud = weak.lock(); hud && !hud->disposed()) hud->imgAlerts_ = true;
        },
        nullptr);
}

void control::showtaskimgalerte_bytask(int tid, int status)
{
    // An alert that comes before the atlas is ready is dropped, not kept for later.
    if (!imgAlerts_) return;
    const BdfRow row = mydb_gamecfg::mydb_imgAlertdata_get(tid, status);
    if (row && row.getText("alerttype") == "task") showImgAlert(row.getText("img"), false, 7000);
}

void control::showtaskimgalerte_bymap(int tid, int mapId)
{
    if (!imgAlerts_) return;
    // The same table is searched with a map id where the task variant passes a status. The type
    // check below keeps a row meant for status 3 from answering for map 3.
    const BdfRow row = mydb_gamecfg::mydb_imgAlertdata_get(tid, mapId);
    if (!row) return;
    const std::string type = row.getText("alerttype");
    if (type == "map" || type == "mapXY") showImgAlert(row.getText("img"), true, 2000);
}

void control::showImgAlert(const std::string& img, bool byMap, int hideMs)
{
    AssetManager* am = AssetManager::current();
    auto texture = am ? am->getTextureInAtlas(kAlertAtlas, img + "_1") : nullptr;
    // Without a texture the holder is not touched, so an alert already on screen stays.
    if (!texture) return;
    showInAlertHolder(platform::Image::create(texture), byMap, hideMs);
}

void control::showInAlertHolder(std::shared_ptr<platform::DisplayObject> picture, bool byMap, int hideMs)
{
    auto holder = panel(341);
    holder->removeChildren(0, -1, true);
    // Map alerts are centred in a fixed width of 780, others in the holder's own: a picture 300
    // wide lands at x 240 for a map.
    const int room = byMap ? 780 : int(holder->width());
    picture->setPosition(float((room - int(picture->width())) >> 1), 0);
    holder->addChild(picture);
    holder->setVisible(true);
    // Each alert hides the holder when its own time runs out, a newer
    // alert's picture shown or not.
    every(kAlertTimer + alertsShown_++, hideMs, [](control& hud) { hud.panel(341)->setVisible(false); }, 1);
}

} // namespace client
