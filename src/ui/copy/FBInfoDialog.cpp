/*
 * Drives the dungeon side panel through its stages: the run, the award and the end. The HUD's
 * calls act only on a panel that already exists, and setType shows the section for a stage and
 * stops the countdown or the blinking that the stage does not use. The copy type held by control
 * decides which pack claim and leaveCopy send. An answer with code 1 to 5 releases the claim
 * action and moves the panel to its last stage. Leaving also resets the HUD's copy state and
 * closes the panel.
 */
#include "ui/copy/FBInfoDialog.h"

#include <cmath>

#include <pugixml.hpp>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/BaseFunctions.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/SidePanelSlide.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kClaimAction = "claim";
constexpr const char* kName = "FBInfoDialog";
constexpr const char* kTag = "dungeon";
// The two frame listeners share one owner, so their keys must differ; otherwise stopping the
// blinking would also remove the countdown.
constexpr int kTickKey = 1, kBlinkKey = 2;

// Controls of the layout "fbInfo".
enum : int {
    kContent = 10, kBackground = 11, kToggle = 12, kStrip = 13,
    kDoing = 20, kTime = 21, kMonsters = 22, kExit = 23,
    kAward = 30, kSingle = 31, kDouble = 32, kCost = 33, kHighlight = 34,
    kOver = 40, kLeave = 41, kResult = 50, kAwardRow = 60,
};

// Without a HUD the kind counts as 1.
int kind() { return control::instance ? control::instance->Cur_CopyType : 1; }

// A whole number from a payload field, none when it is not one.
bool number(const std::vector<std::string>& f, size_t i, int& out) { return i < f.size() && bits::exactInt(f[i], out); }

} // namespace

FBInfoDialog& FBInfoDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<FBInfoDialog>();
        // Clears the static pointer through the function bound here, after which the next getme
        // builds a new panel.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("fbInfo", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

FBInfoDialog::~FBInfoDialog()
{
    // The listeners capture a raw this, so none may remain once the object is gone.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void FBInfoDialog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // The HUD's calls: codes 2 and 3 never build a closed panel again.
    hud::registerCall("FBInfoDialog.setType", [](const hud::Fields& f) {
        int t = 0;
        // A missing or unreadable type falls back to the running stage.
        if (instance) instance->setType(number(f, 0, t) ? t : TYPE_DOING);
    });
    hud::registerCall("FBInfoDialog.setInfo", [](const hud::Fields& f) {
        int s = 0;
        // A time that is not a whole number drops the call. A missing second field empties the
        // monster text.
        if (instance && number(f, 0, s)) instance->setInfo(s, f.size() > 1 ? f[1] : std::string());
    });
    hud::registerCall("FBInfoDialog.setAwards", [](const hud::Fields& f) {
        // Without a first field the awards are cleared; without a second the list is read as XML.
        if (instance) instance->setAwards(f.empty() ? std::string() : f[0], f.size() > 1 ? f[1] : std::string(AWARDS_XML));
    });
    hud::registerCall("FBInfoDialog.setOverMsg", [](const hud::Fields& f) {
        int cost = 0;
        // The cost is the fifth field, index 4, and counts as 0 when absent or unreadable.
        if (instance) instance->setOverMsg(true, number(f, 4, cost) ? cost : 0);
    });
    hud::registerCall("FBInfoDialog.setOverMsgLost", [](const hud::Fields&) {
        if (instance) instance->setOverMsg(false);
    });
}

void FBInfoDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // All stage sections start hidden; setType shows the ones it needs.
    for (int id : {kDoing, kAward, kOver, kResult})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto b = getButton(kStrip)) {
        b->setVisible(false);
        b->addActionListener([this](platform::Event&) { toggle(); });
    }
    if (auto b = getButton(kToggle)) b->addActionListener([this](platform::Event&) { toggle(); });
    if (auto b = getButton(kExit)) b->addActionListener([this](platform::Event&) { askLeave(); });
    if (auto b = getButton(kLeave)) b->addActionListener([this](platform::Event&) { leaveCopy(); });
    // One award per clear: the single and the double claim are one action.
    gateButton(getButton(kSingle), kClaimAction);
    gateButton(getButton(kDouble), kClaimAction);
    if (auto b = getButton(kSingle)) b->addActionListener([this](platform::Event&) { claim(1); });
    // The blinking glow lies over the single claim: taps go through to it.
    if (auto p = getPanel(kHighlight)) p->setTouchable(false);
    if (auto b = getButton(kDouble)) b->addActionListener([this](platform::Event&) { claim(2); });
}

void FBInfoDialog::setType(int type)
{
    m_type = type;
    auto show = [this](int id, bool on) {
        if (auto p = getPanel(id)) p->setVisible(on);
    };
    show(kDoing, type == TYPE_DOING);
    show(kAward, type == TYPE_AWARD);
    show(kOver, type == TYPE_OVER);
    // The result panel belongs to both the award and the over stage, so it stays up when a claim
    // moves the panel from one to the other.
    show(kResult, type == TYPE_AWARD || type == TYPE_OVER);
    if (type != TYPE_DOING) removeCountDown();
    if (type != TYPE_AWARD) stopBlink();
}

void FBInfoDialog::setInfo(double time, const std::string& monstr)
{
    if (auto l = getLabel(kMonsters)) l->setText(monstr);
    // Created on the first call and restarted on later ones. The label is looked up through a
    // function, so no pointer to it is stored here.
    if (!countdown_) countdown_ = std::make_unique<LabelCountdown>(this, kTickKey, [this] { return getLabel(kTime); });
    countdown_->start(time);
}

void FBInfoDialog::removeCountDown()
{
    if (countdown_) countdown_->stop();
}

void FBInfoDialog::setAwards(const std::string& str, const std::string& type)
{
    auto row = getPanel(kAwardRow);
    for (const auto& a : awards_) {
        // Each box is taken off the row before it is disposed, so the row keeps no disposed child.
        if (row) row->removeChild(a.get());
        a->dispose();
    }
    awards_.clear();
    if (str.empty()) return;
    const std::vector<std::string> entries = bits::cut(str, '-');
    // Both sizes are cast first, because whole-number division would cut a scale below 1 down to
    // 0.
    const float scale = float(ITEM_WITH) / float(itembox::ITEM_WIDTH);
    for (size_t i = 0; i < entries.size(); ++i) {
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        const std::string& e = entries[i];
        if (type == AWARDS_XML) {
            // An element with id and co; the reader takes no document type
            // and expands no entity, so a list cannot pull in anything else.
            pugi::xml_document doc;
            const auto ok = doc.load_buffer(e.data(), e.size(), pugi::parse_minimal);
            if (ok && doc.first_child()) box->setNonpareilByXml(e);
            else platform::logWarn(kTag, "an award entry that is no element was left empty");
        } else if (type == AWARDS_STR) {
            const auto p = bits::cut(e, ',');
            int id = 0, count = 0;
            // "101,5" sets item 101 with a count of 5. An entry that does not have exactly two
            // whole numbers still gets its box, left empty, so the boxes after it keep their
            // places.
            if (p.size() == 2 && bits::exactInt(p[0], id) && bits::exactInt(p[1], count)) box->setItemIdandCount(id, count);
        }
        box->setScale(scale);
        // ITEM_WITH is the box's width after scaling, so the step needs no further scaling.
        box->setPosition(float(i) * float(ITEM_WITH + ITEM_GAP), 0);
        if (row) row->addChild(box);
        awards_.push_back(box);
    }
}

void FBInfoDialog::setOverMsg(bool isWin, int consume)
{
    if (!isWin) {
        // A lost run has no award stage: it sends the leave pack and closes the panel at once.
        leaveCopy();
        return;
    }
    setType(TYPE_AWARD);
    // A repeated message must not add a second listener; the flag is set only when one is really
    // added.
    if (!blinking_)
        if (StageEngine* e = StageEngine::current()) {
            blinking_ = true;
            e->addStageEnterFrameListener(StageListenerKey(this, kBlinkKey), [this] { blink(); });
        }
    if (auto l = getLabel(kCost)) l->setText(std::to_string(consume) + bits::text("system", 22));
}

void FBInfoDialog::blink()
{
    // The value can step past either end, so it is clamped for drawing only. With a step of 0.3,
    // 0.9 becomes 1.2 and is drawn as 1; that call only turns the direction, and the next one goes
    // back to 0.9.
    if (auto p = getPanel(kHighlight)) p->setAlpha(float(std::clamp(m_nAlpha, 0.0, 1.0)));
    if (m_isAdd) {
        if (m_nAlpha >= 1) m_isAdd = false;
        else m_nAlpha += ALPHA_OFFSET;
    } else {
        if (m_nAlpha <= 0) m_isAdd = true;
        else m_nAlpha -= ALPHA_OFFSET;
    }
}

void FBInfoDialog::stopBlink()
{
    if (blinking_)
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kBlinkKey));
    blinking_ = false;
}

void FBInfoDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    int code = 0;
    if (!bits::exactInt(bits::cut(fields[0], '+')[0], code)) return;
    // The same range as the numbers after the backtick in claim's packs. Other codes leave both
    // the stage and the claim action unchanged.
    if (code >= 1 && code <= 5) {
        actionGate()->release(kClaimAction);
        setType(TYPE_OVER);
    }
}

void FBInfoDialog::claim(int times)
{
    const std::string m = std::to_string(times);
    const int k = kind();
    // Every kind but the tower's names this panel for the answer.
    const bool answered = k == 1 || (k >= 31 && k <= 35);
    // Unknown kinds leave before the action is taken, so nothing is held for a claim that is never
    // sent.
    if (!answered && k != 2) return;
    // With no answer to release it, kind 2 passes a hold time instead of 0. If the action is
    // already held, by either claim button, nothing is sent.
    if (!actionGate()->enter(kClaimAction, answered ? 0 : ActionGate::kNoReplyHoldMs, answered)) return;
    switch (k) {
    case 1:
        LuaScript::sendLuaPack("richangfuben_tongguanjianglilingqu",
                               std::to_string(control::DailyCopyID) + "," + m + ",FBInfoDialog`1");
        break;
    case 2: LuaScript::sendLuaPack("wujingchiyan_tongguanjianglilingqu"); break;
    // Kinds 31 and 35 share one pack and differ only in the last number, 1 or 2.
    case 31: LuaScript::sendLuaPack("jingyanfuben_tongguanjianglilingqu", m + ",FBInfoDialog`2,1"); break;
    case 35: LuaScript::sendLuaPack("jingyanfuben_tongguanjianglilingqu", m + ",FBInfoDialog`2,2"); break;
    case 32: LuaScript::sendLuaPack("shengjifuben_tongguanjianglilingqu", m + ",FBInfoDialog`3"); break;
    case 33: LuaScript::sendLuaPack("chongxingfuben_tongguanjianglilingqu", m + ",FBInfoDialog`4"); break;
    case 34: LuaScript::sendLuaPack("qianghuafuben_tongguanjianglilingqu", m + ",FBInfoDialog`5"); break;
    default: break;
    }
}

void FBInfoDialog::askLeave()
{
    // One question at a time: while another box is open the run goes on.
    if (alertdialogmanager::isOpen()) return;
    alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 212), bits::text("system", 8),
                                       [] {
                                           // Goes through the static pointer and not this, because
                                           // the panel may have closed while the question was
                                           // open.
                                           if (instance) instance->leaveCopy();
                                       },
                                       bits::text("system", 9), [] {});
}

void FBInfoDialog::leaveCopy()
{
    switch (kind()) {
    case 1: LuaScript::sendLuaPack("richangfuben_likaifuben"); break;
    case 2: LuaScript::sendLuaPack("wujingchiyan_likaifuben"); break;
    case 31:
    case 35: LuaScript::sendLuaPack("jingyanfuben_likaifuben"); break;
    case 32: LuaScript::sendLuaPack("shengjiafuben_likaifuben"); break;
    case 33: LuaScript::sendLuaPack("chongxingfuben_likaifuben"); break;
    case 34: LuaScript::sendLuaPack("qianghuafuben_likaifuben"); break;
    // An unknown kind sends nothing, yet the HUD is still reset and the panel closed below.
    default: break;
    }
    if (control::instance) {
        // Cleared before special_mapUI_Fun runs, so that call already finds the run marked as
        // left. Neither step waits for the server.
        control::instance->isCopy = false;
        control::instance->special_mapUI_Fun();
    }
    // Closes only while this is still the current panel, and does so last, as no member is used
    // afterwards.
    if (instance.get() == this) Close();
}

void FBInfoDialog::toggle()
{
    slide::fullWidth(*this, m_bShow,
                     {getPanel(kContent), getPanel(kBackground), getButton(kStrip), getButton(kToggle), "main_rTaskBtn",
                      "main_lTaskBtn"});
}

void FBInfoDialog::onClose() { control::getme().ClosethisDialog(this); }

void FBInfoDialog::Close()
{
    // Both frame listeners are stopped before the base class closes the dialog, so neither runs on
    // a closed panel.
    removeCountDown();
    stopBlink();
    VzDialog::Close();
}

} // namespace client
