/*
 * Shows what an NPC says and sends the player's hand-in for it. addTalkText parses a talk, sets
 * the buttons by its mode, fills the rewards, picks the title and stores the quest function;
 * handIn later sends that function. An action gate joins the two: handIn enters it and the next
 * talk releases it, so one talk is handed in at most once. autoTaskUpdate calls the same handIn on
 * a timer. A single shared instance is built on first use. Which buttons and pages are visible
 * serves as state that later steps read.
 */
#include "questMsg/npcdialog.h"

#include <climits>
#include <stdexcept>

#include "StructDefines/stItemBase.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "ui/DialogBits.h"
#include "ui/FeatureStandIn.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kTag = "npcdialog";
constexpr const char* kName = "npcdialog";
constexpr const char* kHandInAction = "handIn";
constexpr float kNoteTop = 230, kNoteBottom = 556;

// Gives 0 while no runtime is installed.
int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

MainPlayer* player() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

} // namespace

// Builds the panel on first use. The callback given to bindInstance drops the shared pointer,
// after which the next call builds a new panel, so a reference from here should not be kept.
npcdialog& npcdialog::getme()
{
    if (!instance) {
        instance = std::make_shared<npcdialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("questdialog", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void npcdialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// Tests instance instead of calling getme, so that a panel is not built merely to be closed.
void npcdialog::clearForNewRole()
{
    m_nMainEndNpcID = 0;
    m_nMainQueststatus = 0;
    m_nMainNpcStr.clear();
    m_nNpcId = 0;
    m_curNpcDlgName.clear();
    if (instance) instance->Close();
}

// A component that does not exist counts as hidden.
bool npcdialog::visibleId(int id)
{
    auto c = getComponent(id);
    return c && c->visible();
}

void npcdialog::setShown(int id, bool v)
{
    if (auto c = getComponent(id)) c->setVisible(v);
}

void npcdialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto l = getLabel(3)) {
        l->setWordWrap(true);
        l->m_TextField().setLeading(6);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    const std::pair<int, int> notes[] = {{32, 1}, {30, 2}, {29, 3}};
    for (const auto& [id, index] : notes) {
        auto l = getLabel(id);
        if (!l) continue;
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("questnpc", index));
        // Centres the note between 230 and 556: a label 100 high gets y = 230 + (326 - 100) / 2 =
        // 343. The text has to be set first, because the height follows from it.
        l->setY(kNoteTop + (kNoteBottom - kNoteTop - l->height()) / 2);
    }
    if (auto a = getAnimation(36)) {
        // Takes no touches, so it cannot catch a tap meant for what lies beneath it.
        a->setTouchable(false);
        a->setVisible(false);
    }
    // A button may close the panel; it stays alive until its handler returns.
    auto on = [this](int id, std::function<void(npcdialog&)> act) {
        if (auto b = getButton(id))
            b->addActionListener([this, act = std::move(act)](platform::Event&) {
                auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
                act(*keep);
            });
    };
    on(8, [](npcdialog& d) { d.setVisible(false); });
    // Uses the same key as the gate in handIn, which ties the button to the action it starts.
    gateButton(getButton(10), kHandInAction);
    on(10, [](npcdialog& d) { d.handIn(); });
    on(11, [](npcdialog& d) { d.setVisible(false); });
    on(37, [](npcdialog& d) { d.setVisible(false); });
    on(14, [](npcdialog& d) { d.openrandomStar(); });
    on(28, [](npcdialog& d) {
        LuaScript::excuteScript("findpoint`1108`32`62");
        d.setVisible(false);
    });
    on(31, [](npcdialog& d) {
        if (const BdfRow row = mydb_gamecfg::mydb_activenpc_get(HashKey(std::string("88")))) {
            // Only a text with exactly two parts is sent: "a#b" sends "b", while "a" and "a#b#c"
            // send nothing. The panel closes in either case.
            const auto f = bits::cut(row.getText("luastr"), '#');
            if (f.size() == 2) LuaScript::sendLuaPack(f[1]);
        }
        d.setVisible(false);
    });
    on(33, [](npcdialog& d) {
        LuaScript::excuteScript("findpoint`3001`57`56");
        d.setVisible(false);
    });
}

void npcdialog::onClose() { setVisible(false); }

// Shows exactly one of the three buttons: 8 to accept, 10 to hand in, 11 for plain talk. Other
// code depends on this: autoTaskUpdate acts only while 10 is visible, and setTitlePicture takes 11
// as the sign of plain talk. The animation is hidden first, so one left from an earlier hand-in
// does not stay.
void npcdialog::applyMode(NpcTalkDocument::Mode mode)
{
    setShown(36, false);
    using M = NpcTalkDocument::Mode;
    setShown(8, mode == M::Accept);
    setShown(10, mode == M::HandIn);
    setShown(11, mode == M::Plain);
    if (mode == M::HandIn)
        if (auto a = getAnimation(36)) {
            a->setVisible(true);
            a->start();
        }
}

void npcdialog::fillRewards(const std::string& xml)
{
    if (auto grid = getPanel(34)) fillRewardCells(*grid, xml);
}

void npcdialog::fillRewardCells(VzPanel& grid, const std::string& xml)
{
    // The cells of the previous list go first, so a refill replaces them instead of adding to
    // them.
    grid.removeChildren(0, -1, true);
    const MainPlayer* me = player();
    // Counts the cells placed, not the entries read, so a skipped item leaves no gap. The sixth
    // cell placed (shown is 5) lands at x = kCellStep on the second row.
    int shown = 0;
    for (const RewardItem& item : NpcTalkDocument::readRewards(xml)) {
        const auto base = mydb_gamecfg::mydb_item_base_map_get(item.id);
        if (!base) continue;
        if (base->type == itemboxContainerPanel::ITEMTYPE_EQUIP) {
            const int job = me ? me->m_nJob : 0, sex = me ? me->m_nSex : 0;
            // A job or sex of 0 in the item's data fits everyone. Equipment meant for another job
            // or sex is left out of the list.
            if ((base->job != 0 && base->job != job) || (base->sex != 0 && base->sex != sex)) continue;
        }
        // Four on the first row, every later one on the second.
        const float x = float((shown < 4 ? shown : shown - 4) * kCellStep), y = shown < 4 ? 0.f : float(kCellStep);
        auto cell = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        cell->init();
        cell->setItemIdandCount(item.id, item.count);
        cell->setSize(kCellW, kCellH);
        cell->setPosition(x, y);
        grid.addChild(cell);
        ++shown;
    }
}

// Pages 26, 27 and 25 decide the picture, in that order. When none of them is visible, button 11
// decides, and components 7 and 34 are shown only for a talk that is not plain; on the other pages
// these two are left as they are.
void npcdialog::setTitlePicture()
{
    auto title = getPanel(19);
    std::string name;
    if (visibleId(26)) name = "npc_titleword4";
    else if (visibleId(27)) name = "npc_titleword5";
    else if (visibleId(25)) name = "npc_titleword3";
    else {
        const bool plain = visibleId(11);
        name = plain ? "npc_titleword2" : "npc_titleword1";
        setShown(7, !plain);
        setShown(34, !plain);
    }
    if (title) title->setBgImage(name, "1");
}

void npcdialog::plainPageSet()
{
    setShown(24, true);
    for (int id : {25, 26, 27, 13}) setShown(id, false);
}

// Shows one of the five pages and hides the rest; an id outside the list hides them all.
void npcdialog::showPage(int page)
{
    for (int id : {24, 25, 26, 27, 13}) setShown(id, id == page);
}

void npcdialog::addTalkText(int nid, const std::string& str, int)
{
    // Keeps the panel alive to the end of this call, even if something called below drops the
    // shared instance.
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    // Without this release, a second talk shown in the same panel could not be handed in.
    actionGate()->release(kHandInAction);
    // Both flags are cleared up front because a talk without a quest option does not set them.
    is_mainquest = false;
    m_ismaintaskstartfinish = false;
    NpcTalkDocument doc;
    try {
        doc = NpcTalkDocument::read(str);
    } catch (const std::invalid_argument&) {
        throw std::runtime_error("NpcSay xmlstring error,NpcId is:" + std::to_string(nid));
    }
    m_nNpcId = doc.id;
    // The creature is looked up by the nid argument, while m_nNpcId comes from the document. The
    // key is the unsigned form of the id: -1 becomes "4294967295".
    m_nFocusNpc = CreatureManager::Get(std::to_string(uint32_t(nid)));
    talk_obj = doc.content;
    is_LuaAddTalk = doc.forActivityPanel;
    if (doc.quest) {
        is_mainquest = doc.isMainQuest();
        applyMode(doc.quest->mode);
        m_ismaintaskstartfinish = doc.startsOrHandsIn();
        if (!doc.quest->rewards.empty()) {
            fillRewards(doc.quest->rewards);
            setShown(13, false);
        }
    }
    // A plain talk passes the current quest id on, with INT_MAX in place of 0 when there is none.
    // A talk that starts or hands in a quest passes zeros.
    if (!m_ismaintaskstartfinish) {
        const int quest = control::instance ? control::instance->getNowQuestID() : 0;
        checknpcFun(m_nNpcId, quest == 0 ? INT_MAX : quest);
    } else {
        checknpcFun(0, 0);
    }
    // Has to come after applyMode, since it reads which button is visible.
    setTitlePicture();
    // The document's name wins. The creature's own name is the fallback, and it is escaped because
    // it is placed inside markup.
    std::string name = doc.npcname;
    if (name.empty())
        if (auto c = m_nFocusNpc.lock()) name = hud::escapeHtml(c->m_szName);
    const std::string title = name.empty() ? std::string() : "<font size='26' color='#66cb01'>" + name + "</font>";
    if (auto l = getLabel(3)) l->setHtmlText(title + "<br><font size='20' color='#ccbfa6'>\t" + doc.words + "</font>");
    // Replaces the earlier talk's function even when this talk has none.
    m_nNowfun = doc.questFunction;
    if (MainPlayer* me = player(); me && !me->m_pHitTarget.expired()) {
        // The HUD's target frame goes with the player's target.
        me->setHitTarget(nullptr);
        control::setTarget(nullptr);
    }
}

// Opens the screen or starts the walk that belongs to certain main quests; any other id does
// nothing. It may close this panel, so the caller must hold the panel and check disposed()
// afterwards.
void npcdialog::mainQuestHook(int quest)
{
    switch (quest) {
    case 758:
    case 791: openrandomStar(); break;
    case 738:
    case 748:
    case 757:
        // The talk closes only if the recycling panel opened; otherwise it is left for handIn to
        // slide out.
        if (openRecycling()) {
            // The recycling panel stays over the cover, as when a route opens it.
            if (control::instance) {
                control::instance->ClosethisDialog(this);
                control::instance->setBGpanelVisible(true);
            } else {
                Close();
            }
        }
        break;
    case 773:
    case 776:
        openGuarded("forgingDialog");
        // Unlike the recycling case, the talk closes whether or not the dialog opened.
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
        break;
    case 782: LuaScript::script("findnpc`88`0`0`"); break;
    case 777:
        if (openGuarded("bossChallengeDialog")) hud::callDialog("bossChallengeDialog.setprivatepage", {});
        break;
    default: break;
    }
}

void npcdialog::handIn()
{
    // One hand-in per talk: the panel slides out after it, and a tap (or the
    // automatic hand-in) meanwhile must not send it again. The server's next
    // talk is its answer.
    if (!actionGate()->enter(kHandInAction)) return;
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    MainPlayer* me = player();
    if (me) me->m_nFindNpc = 0;
    if (is_mainquest && control::instance) mainQuestHook(control::instance->getNowQuestID());
    // Runs after the hook, so automatic walking or questing that the hook may have switched on
    // does not outlast the hand-in.
    if (me) {
        me->m_boAutoQuest = false;
        me->m_boAutoRoad = false;
        me->m_nFindNpc = 0;
    }
    // The function is this talk's own: a talk without quest entries hands in
    // with an empty one, never with an earlier talk's. A function too long
    // for its field would reach the server empty: nothing is sent then.
    const std::string function = m_nNowfun.value_or(std::string());
    // The length is measured in GB2312, the encoding of the field: three Chinese characters take 6
    // bytes there but 9 in UTF-8. A text of exactly FUNCNAME_LEN bytes is refused as well.
    const auto wire = platform::utf8ToGb2312(function);
    if (!wire) {
        platform::logError(kTag, "quest function has characters its field cannot carry: nothing sent");
    } else if (wire->size() >= size_t(SelectTalkOptionEncoder::FUNCNAME_LEN)) {
        platform::logError(kTag, "quest function of " + std::to_string(wire->size()) +
                                     " bytes does not fit its field: nothing sent");
    } else {
        SelectTalkOptionEncoder m;
        m.SetValue("questType", int64_t(0));
        m.SetValue("funcname", function);
        m.SetValue("showone", true);
        m.send();
        m.Clear();
    }
    // The automatic hand-in is switched off and the panel slides out even when nothing was sent.
    if (control::instance) control::instance->AutoTask_npccheck = false;
    if (!disposed()) setVisible(false);
}

void npcdialog::autoTaskUpdate()
{
    if (!control::instance || !control::instance->AutoTask_npccheck) return;
    const int64_t now = nowMs();
    // The first call only starts the clock, so a hand-in button that has just appeared is not
    // pressed at once.
    if (!delay_) delay_ = now;
    if (now - *delay_ < kAutoCompleteMs) return;
    // Restarted before the button is tested, so when button 10 is hidden the next try comes a full
    // kAutoCompleteMs later.
    delay_ = now;
    if (visibleId(10)) handIn();
}

} // namespace client
