/*
 * Runs the boss treasure dig and the window that shows its result. setBossInfo keeps the boss's
 * fields in a static list, from which showBossInfo draws the model and the rewards. dig plays the
 * animation, digEnd then takes the dig action and sends the request, and OnScriptMsg releases the
 * action, closes this window and passes the item text to the second dialog. That dialog reads the
 * same static list for the boss name and closes itself after a countdown. Callbacks that can
 * outlast the dig window hold a weak reference to alive_, which Close resets.
 */
#include "ui/copy/BossTreasureDialog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "BossTreasureDialog";
// Used both to register the dialog and to ask the HUD to show it, so the two must match.
constexpr const char* kGotName = "BossTGotDialog";
constexpr const char* kTag = "treasure";
// The button gate, the check in dig, the hold in digEnd and the release in OnScriptMsg all use
// this one name; a different name in one of them would break the lock.
constexpr const char* kDigAction = "dig";

// Controls of the layout "bossTreasure".
enum : int { kBg = 10, kClose = 9, kDig = 11, kRewards = 12, kModel = 13, kDescBtn = 14, kDescPanel = 15, kDescLabel = 16,
             kDigAnim = 17 };
// Controls of the layout "bossTGot".
enum : int { kPopup = 10, kGotClose = 9, kItemPanel = 11, kItemLabel = 12, kTitleGroup = 13, kBossName = 14,
             kTitlePic = 15 };
// Left and top of each reward box: three down the left side at x 162 and three down the right at x
// 682, 112 apart.
constexpr float kSlots[BossTreasureDialog::MAX_REWARDS][2] = {{162, 128}, {162, 240}, {162, 352},
                                                                {682, 128}, {682, 240}, {682, 352}};
// Boss info fields past this many are not kept.
constexpr size_t kMaxInfo = 16;

int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

// The whole text must be one finite number: "1.5" gives 1.5, while "1.5x" gives 0 because only
// three of its four characters are read. stod throws on text that is no number or is out of range,
// and that gives 0 too.
double numberOf(const std::string& t)
{
    if (t.empty()) return 0;
    try {
        size_t used = 0;
        const double v = std::stod(t, &used);
        return used == t.size() && std::isfinite(v) ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives an empty row while monster and map are not both known; callers test the row before reading
// it.
BdfRow bossRow()
{
    const auto& f = BossTreasureDialog::bossInfo;
    if (f.size() < 2) return {};
    return mydb_gamecfg::mydb_monster_info_get(f[0], f[1]);
}

} // namespace

// ---------------------------------------------------------------- the dig

BossTreasureDialog& BossTreasureDialog::getme()
{
    bits::makeSingle(instance, kName, "bossTreasure");
    return *instance;
}

BossTreasureDialog::~BossTreasureDialog() = default;

void BossTreasureDialog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    LuaScript::registerDialog(kGotName, [] {
        BossTGotDialog::getme();
        return std::static_pointer_cast<VzDialog>(BossTGotDialog::instance);
    });
    // Kept while no window exists: the next opening shows it.
    hud::registerCall("BossTreasureDialog.setBossInfo", [](const hud::Fields& f) { setBossInfo(f); });
}

void BossTreasureDialog::setBossInfo(const std::vector<std::string>& fields)
{
    bossInfo.clear();
    if (fields.size() <= 1) return;
    // Field 0 is the code and is dropped. Of 20 fields, indexes 1 to 16 are kept; of 4, indexes 1
    // to 3. The list therefore starts with the monster, then the map, then the rewards.
    bossInfo.assign(fields.begin() + 1, fields.begin() + std::ptrdiff_t(std::min(fields.size(), kMaxInfo + 1)));
    if (instance && instance->visible()) instance->showBossInfo();
}

// Monster 12 on map 305 gives "12_305"; with fewer than two fields the result is empty.
std::string BossTreasureDialog::getBossMId()
{
    if (bossInfo.size() < 2) return {};
    return bossInfo[0] + "_" + bossInfo[1];
}

void BossTreasureDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    digging_ = false;
    AssetManager* am = AssetManager::current();
    // Remembered before anything is queued, because the end of this method uses it to choose
    // between drawing now and leaving that to the load callback.
    const bool loaded = am && am->getTextureAtlas(kAtlas);
    if (am && !loaded) {
        const std::string dir = SystemUtil::current() ? SystemUtil::current()->platDir() : "res_and";
        am->enqueue("assets/" + dir + "/uishow/" + kAtlas + ".vmpk");
        // The callback captures a raw this, so it may only touch the dialog while alive_ still
        // exists.
        std::weak_ptr<bool> alive = alive_;
        am->loadQueue([this, alive](double progress) {
            if (progress >= 1 && !alive.expired()) showBossInfo();
        });
    }
    model_ = std::make_shared<VzAnimation>();
    model_->setDelay(MODEL_FRAME_MS);
    model_->setTouchable(false);
    if (auto p = getPanel(kModel)) {
        p->addChild(model_);
        // The bottom centre of the model panel, the point on which showModel puts the anchor given
        // in a boss's row.
        anchorX_ = p->width() / 2;
        anchorY_ = p->height();
    }
    if (auto a = getAnimation(kDigAnim)) a->setVisible(false);
    if (auto l = getLabel(kDescLabel)) {
        l->setWordWrap(true);
        l->setHAlign("left");
        l->setVAlign("top");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("bossTreasure", 1));
    }
    if (auto p = getPanel(kDescPanel)) {
        p->setVisible(false);
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto d = getPanel(kDescPanel)) d->setVisible(false);
        });
    }
    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    gateButton(getButton(kDig), kDigAction);
    if (auto b = getButton(kDig)) b->addActionListener([this](platform::Event&) { dig(); });
    if (auto b = getButton(kDescBtn))
        b->addActionListener([this](platform::Event&) {
            if (auto d = getPanel(kDescPanel)) d->setVisible(true);
        });
    if (auto p = getPanel(kBg))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            // Only a tap on the background itself closes the description; one that comes up from a
            // child control has another target and is left alone.
            if (e.target() == getPanel(kBg).get())
                if (auto d = getPanel(kDescPanel)) d->setVisible(false);
        });
    // Without an asset manager no load will call back, so the boss info is drawn here. showModel
    // then returns early and the rewards still appear.
    if (loaded || !am) showBossInfo();
}

void BossTreasureDialog::showBossInfo()
{
    // Monster, map and rewards are needed together; a shorter list draws nothing.
    if (bossInfo.size() < 3) return;
    showModel(bossInfo[0], bossInfo[1]);
    showRewards(bossInfo[2]);
}

void BossTreasureDialog::showModel(const std::string& monId, const std::string& mapId)
{
    AssetManager* am = AssetManager::current();
    if (!model_ || !am || !am->getTextureAtlas(kAtlas)) return;
    if (monId == "0" || mapId == "0") return;
    const BdfRow row = mydb_gamecfg::mydb_monster_info_get(monId, mapId);
    if (!row) return;
    const double given = numberOf(row.getText("scale"));
    // A scale of 1.0 in the row becomes 0.8. A missing, unreadable or zero scale gives the
    // default, from which no offset is taken.
    const double scale = given != 0 ? given - SCALE_OFFSET : DEFAULT_SCALE;
    modelStem_ = "stand_" + row.getText("dressid");
    model_->setScale(float(scale));
    const std::string ax = row.getText("anchorX"), ay = row.getText("anchorY");
    // The row's anchor is in unscaled picture pixels, so it is scaled before it is subtracted: an
    // anchor of 100 at scale 0.8 moves the model 80 to the left of the panel's middle. Both values
    // must be present, otherwise the first frame's size is used.
    if (!ax.empty() && !ay.empty()) {
        model_->setPosition(anchorX_ - float(numberOf(ax) * scale), anchorY_ - float(numberOf(ay) * scale));
    } else if (auto tex = am->getTextureInAtlas(kAtlas, modelStem_ + "_1")) {
        const auto p = getPanel(kModel);
        const float w = p ? p->width() : 0, h = p ? p->height() : 0;
        // Centres the scaled frame: in a panel 400 wide, a frame 200 wide at scale 1.5 starts at
        // 200 - 150 = 50.
        model_->setPosition(w / 2 - tex->width() * float(scale) / 2, h / 2 - tex->height() * float(scale) / 2);
    }
    model_->setBgImage(std::string(kAtlas) + ":" + modelStem_, "1,2");
    model_->start();
}

// The boxes are built on the first call and reused after that. "101=5-202=1" fills the first two
// and hides the other four; entries past the sixth are ignored.
void BossTreasureDialog::showRewards(const std::string& text)
{
    auto panel = getPanel(kRewards);
    for (size_t i = 0; i < rewards_.size(); ++i)
        if (!rewards_[i]) {
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
            box->init();
            box->isShowOpera = false;
            box->setPosition(kSlots[i][0], kSlots[i][1]);
            if (panel) panel->addChild(box);
            rewards_[i] = box;
        }
    const std::vector<std::string> items = text.empty() ? std::vector<std::string>{} : bits::cut(text, '-');
    for (size_t i = 0; i < rewards_.size(); ++i) {
        if (i >= items.size()) {
            rewards_[i]->setVisible(false);
            continue;
        }
        const std::vector<std::string> p = bits::cut(items[i], '=');
        int id = 0, count = 0;
        // A bad entry hides just its own box, and the entries after it keep their slots.
        if (p.size() < 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], count)) {
            platform::logWarn(kTag, "a reward that is not id=count: " + items[i]);
            rewards_[i]->setVisible(false);
            continue;
        }
        rewards_[i]->setItemIdandCount(id, count);
        rewards_[i]->setVisible(true);
    }
}

void BossTreasureDialog::dig()
{
    // The animation runs first; then the dig waits for its answer (1).
    if (digging_ || actionGate()->held(kDigAction)) return;
    // Checked before any state changes, so the player can make room and tap again.
    if (bag::isBagFull()) {
        setServerGlobalStringMsg(bits::text("bossTreasure", 0), 6);
        return;
    }
    digging_ = true;
    auto a = getAnimation(kDigAnim);
    if (!a) {
        digEnd();
        return;
    }
    a->setVisible(true);
    // The animation and the dialog can each be gone when playback ends, so each has its own weak
    // reference. If the window was closed meanwhile, digEnd is not called and no request goes out.
    std::weak_ptr<VzAnimation> weak = a;
    std::weak_ptr<bool> alive = alive_;
    a->playOnce(true, [this, weak, alive] {
        if (auto x = weak.lock()) x->setVisible(false);
        if (!alive.expired()) digEnd();
    });
    a->start();
}

void BossTreasureDialog::digEnd()
{
    if (!digging_) return;
    // Cleared before sending, so a second call for the same dig stops at the check above.
    digging_ = false;
    if (!actionGate()->enter(kDigAction)) return;
    LuaScript::sendLuaPack("bosswabao", "BossTreasureDialog`1");
}

void BossTreasureDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // "1+101=2" splits into the code "1" and the item "101=2". Any other code returns with the dig
    // action still held.
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    if (f[0] != "1") return;
    actionGate()->release(kDigAction);
    // From here on the method uses only its local fields, the HUD and the other dialog, and no
    // member of the dialog just closed.
    control::getme().ClosethisDialog(this);
    if (f.size() < 2) {
        setServerGlobalStringMsg(bits::text("bossTreasure", 2), 6);
        return;
    }
    control& hud = control::getme();
    hud.setBGpanelVisible(true);
    try {
        // A refused dialog is turned into an exception so that it shares the handler below with
        // errors thrown while building or filling it. The handler also takes back the background
        // switched on above.
        if (!hud::showDialog(kGotName) || !BossTGotDialog::instance) throw std::runtime_error("not built");
        BossTGotDialog::instance->setGotInfo(f[1]);
    } catch (const std::exception& e) {
        platform::logError(kTag, std::string("showing the dig result: ") + e.what());
        alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
        hud.setBGpanelVisible(false);
    }
}

void BossTreasureDialog::onClose() { control::getme().ClosethisDialog(this); }

void BossTreasureDialog::Close()
{
    // Reset first, which cuts off the load and animation callbacks before anything they use is
    // taken down.
    alive_.reset();
    if (model_) model_->stop();
    for (auto& r : rewards_)
        if (r) r->dispose();
    // Removed after the model that draws from it has stopped. The next opening finds no atlas and
    // queues it again.
    if (AssetManager* am = AssetManager::current()) am->removeTextureAtlas(kAtlas, true);
    VzDialog::Close();
}

// ---------------------------------------------------------------- the result

BossTGotDialog& BossTGotDialog::getme()
{
    bits::makeSingle(instance, kGotName, "bossTGot");
    return *instance;
}

BossTGotDialog::~BossTGotDialog() = default;

void BossTGotDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(kGotClose)) b->addActionListener([this](platform::Event&) { onClose(); });
}

void BossTGotDialog::setGotInfo(const std::string& text)
{
    if (const BdfRow row = bossRow(); row && !BossTreasureDialog::getBossMId().empty()) {
        const std::string name = row.getText("name");
        auto label = getLabel(kBossName);
        auto pic = getPanel(kTitlePic);
        auto group = getPanel(kTitleGroup);
        if (label) {
            label->setHAlign("left");
            label->setAutoSize(platform::TextAutoSize::Horizontal);
            // "Wolf_2" shows as "Wolf". Without an underscore find gives npos and substr keeps the
            // whole name.
            label->setText(name.substr(0, name.find('_')));
            // Read after the text is set, because the label's width follows its text. A label at 0
            // that is 120 wide puts the picture at 120; a picture 80 wide makes the group 200,
            // which a popup of 600 places at x 200.
            const float end = label->x() + label->width();
            if (pic) pic->setX(end);
            if (group && pic) {
                group->setWidth(pic->x() + pic->width());
                if (auto popup = getPanel(kPopup)) group->setX((popup->width() - group->width()) / 2);
            }
        }
    }
    // The title is already set by now. Without a readable item the method ends here or at the
    // check below and no countdown starts.
    if (text.empty()) return;
    const std::vector<std::string> p = bits::cut(text, '=');
    int id = 0, count = 0;
    if (p.size() < 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], count)) return;
    // A second result replaces the first, so the old box is disposed before its pointer is
    // overwritten.
    if (item_) item_->dispose();
    item_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    item_->init();
    item_->isShowOpera = false;
    item_->setItemIdandCount(id, count);
    item_->setisSelect(true);
    if (auto panel = getPanel(kItemPanel)) panel->addChild(item_);
    if (auto l = getLabel(kItemLabel)) {
        l->setText(item_->getStitem().name() + "x" + p[1]);
        if (auto popup = getPanel(kPopup)) l->setX((popup->width() - l->width()) / 2);
    }
    start_ = nowMs();
    // The start time is set before the listener is added, since frame compares against it. onClose
    // has to use the same key, 1, to remove that listener.
    counting_ = true;
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, 1), [this] { frame(); });
}

void BossTGotDialog::frame()
{
    if (nowMs() - start_ < CLOSE_MS) return;
    onClose();
}

void BossTGotDialog::onClose()
{
    counting_ = false;
    // Removed before closing, as frame would otherwise call onClose again on the following frames.
    // The close button comes through here too and so ends the countdown early.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, 1));
    control::getme().ClosethisDialog(this);
}

void BossTGotDialog::dispose()
{
    // Covers a window that goes away without onClose: the listener holds a raw this and must not
    // outlive it.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    if (item_) item_->dispose();
    item_.reset();
    VzDialog::dispose();
}

} // namespace client
