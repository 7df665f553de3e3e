/*
 * Runs the window where a player without a guild browses guilds, applies to them and founds one.
 * LoadokInit builds the rows and asks for a page and for the player's own applications; the
 * replies return through showGuildLst and ongetJionLstSuccess, in either order. isWaiting holds
 * back paging until the requested page is there. Founding takes two round trips: confirmCreate
 * sends a name check, testHandle follows a passed check with the founding, and onCreateSuccess
 * closes the window.
 */
#include "ui/guild/guild2Dialog.h"

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/guild/GuildBits.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildCancelAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinList.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildinfo2cell.h"
#include "ui/hud/HudDialogs.h"
#include "ui/login/createhero.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

using guildbits::pageButton;
using guildbits::sendNow;

constexpr const char* kName = "guild2Dialog";

// The 1000 ms window after a founding answer, kept apart from the dialog,
// which has closed by then.
void openCreateWindow()
{
    guild2Dialog::s_isCreate = true;
    // The timer is keyed by the flag's address and captures nothing, so it can fire after the
    // dialog is gone.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(&guild2Dialog::s_isCreate), [](const StageTimerData&) { guild2Dialog::s_isCreate = false; },
            guild2Dialog::CREATE_WINDOW_MS, 1);
}

} // namespace

guild2Dialog& guild2Dialog::getme()
{
    if (!instance) {
        // instance is set before the build, so a getme call made during the build returns this
        // dialog and does not start a second one.
        instance = std::make_shared<guild2Dialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kName, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void guild2Dialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void guild2Dialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto p = getPanel(24)) p->setVisible(false);
    if (auto b = getButton(49)) b->addActionListener([this](platform::Event&) { prevPage(); });
    if (auto b = getButton(50)) b->addActionListener([this](platform::Event&) { nextPage(); });
    if (auto b = getButton(23)) b->addActionListener([this](platform::Event&) { openCreatePanel(); });
    gateButton(getButton(29), kNameCheck);
    if (auto b = getButton(29)) b->addActionListener([this](platform::Event&) { confirmCreate(); });
    if (auto b = getButton(30)) b->addActionListener([this](platform::Event&) { cancelCreate(); });

    auto list = getPanel(18);
    auto tmpl = getPanel(32);
    // The rows are made once, as copies of template panel 32, and refilled for each page. The
    // template is hidden only after the loop, when no more copies are needed.
    for (int i = 0; i < PAGE_CELL_MAX; ++i) {
        auto cell = std::make_shared<guildinfo2cell>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        if (auto h = bits::find<VzPanel>(*cell, 54)) {
            cell->addChildAt(h, 0); // behind the row's other controls
            h->setTouchable(false);
        }
        cell->setPosition(0, float(TOP_GAP + i * (CELL_HEIGHT + CELL_GAP)));
        cell->resetInfo();
        // The guild's name reaches both handlers as bytes and goes out as those bytes, with no
        // detour through text that a name filling its whole field might not survive.
        cell->handle1 = [](const Bytes& guild) {
            stGlobalGuildAskJoinGuild m;
            m.SetValue("szName", Brov_Main::szName);
            m.SetValue("szGuildName", guild);
            sendNow(m);
        };
        cell->handle2 = [](const Bytes& guild) {
            stGlobalGuildCancelAskJoin m;
            m.SetValue("szName", Brov_Main::szName);
            m.SetValue("szGuildName", guild);
            sendNow(m);
        };
        // A shared pointer captured in the row's own listeners would make the row keep itself
        // alive; the weak one avoids that cycle.
        std::weak_ptr<guildinfo2cell> weak = cell;
        if (auto b = bits::find<VzButton>(*cell, 38))
            b->addActionListener([weak](platform::Event& e) {
                // Ends the press at the button, so that it does not also select the row.
                e.stopPropagation();
                if (auto c = weak.lock()) c->onButton();
            });
        cell->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
            if (auto c = weak.lock()) select(c);
        });
        if (list) {
            list->addChild(cell);
            // applyMarks dispatches its events on this panel, so the rows have to listen there.
            cell->addlistener(*list);
        }
        m_cells.push_back(cell);
    }
    if (tmpl) tmpl->setVisible(false);

    // Asked for only now that the rows exist, since the replies are shown in them.
    askPage();
    stGlobalGuildGetAskJoinList mine;
    sendNow(mine);

    if (auto e = getEdit(26)) {
        e->setMaxChar(NAME_MAX_CHARS);
        e->setFontName("msyh");
        e->setFilter(true);
    }
}

void guild2Dialog::askPage()
{
    stGlobalGuildGetList m;
    m.SetValue("btType", 0);
    m.SetValue("dwPageNum", m_curPage);
    sendNow(m);
    // Stays set until showGuildLst runs; prevPage and nextPage do nothing in the meantime.
    isWaiting = true;
}

void guild2Dialog::showGuildLst(const GuildList& list, int maxpage)
{
    isWaiting = false;
    m_maxPage = maxpage;
    // Every row is emptied first, so a page of three guilds leaves no old guild in the fourth row
    // or below. Guilds beyond the number of rows are not shown.
    for (auto& c : m_cells) c->resetInfo();
    m_curCell.reset();
    pageButton(getButton(49).get(), m_curPage > 1, "guild_prevPage", "guild_prevPageG");
    pageButton(getButton(50).get(), m_curPage < m_maxPage, "guild_nextPage", "guild_nextPageG");
    if (auto l = getLabel(53)) l->setText(std::to_string(m_curPage));
    if (auto p = getPanel(24)) p->setVisible(false);
    for (size_t i = 0; i < list.size() && i < m_cells.size(); ++i)
        if (list[i]) m_cells[i]->setinfo(*list[i]);
    // The rows now hold other guilds, so the marks are worked out again from the applications
    // already received.
    applyMarks();
}

void guild2Dialog::applyMarks()
{
    // Until the applications have arrived there is nothing to mark. An empty list that has arrived
    // still sends the first event below.
    if (!m_joinList) return;
    auto list = getPanel(18);
    if (!list) return;
    // The event without a name goes out once, ahead of the events that each carry the name of a
    // guild applied to.
    list->dispatchEventWith(guildinfo2cell::UIEVENT_HSACIENSWASIdes);
    for (const auto& g : *m_joinList)
        if (g) list->dispatchEventWith(guildinfo2cell::UIEVENT_HSACIENSWASI, false, g->GetString("szName"));
}

void guild2Dialog::ongetJionLstSuccess(const GuildList& list)
{
    m_joinList = list;
    applyMarks();
}

void guild2Dialog::onJionsendSuccess()
{
    // Fetches the applications again instead of marking a row here; the marks follow when the
    // reply calls ongetJionLstSuccess.
    stGlobalGuildGetAskJoinList m;
    sendNow(m);
}

void guild2Dialog::select(const std::shared_ptr<guildinfo2cell>& cell)
{
    // An empty row cannot be selected, and choosing the selected row again changes nothing.
    if (!cell || cell->isEmpty() || cell->selected()) return;
    if (auto old = m_curCell.lock()) old->setSelected(false);
    cell->setSelected(true);
    m_curCell = cell;
}

void guild2Dialog::prevPage()
{
    // Without the isWaiting test, quick presses would move m_curPage past the page the next reply
    // brings, and showGuildLst would label that page with the wrong number.
    if (isWaiting || m_curPage <= 1) return;
    --m_curPage;
    if (auto l = getLabel(53)) l->setText(std::to_string(m_curPage));
    askPage();
}

void guild2Dialog::nextPage()
{
    // With three pages, a press on page 2 asks for page 3; on page 3 the test 3 >= 3 ends it here.
    if (isWaiting || m_curPage >= m_maxPage) return;
    ++m_curPage;
    if (auto l = getLabel(53)) l->setText(std::to_string(m_curPage));
    askPage();
}

void guild2Dialog::openCreatePanel()
{
    if (auto p = getPanel(24)) p->setVisible(true);
}

void guild2Dialog::cancelCreate()
{
    if (auto e = getEdit(26)) e->setText("");
    if (auto p = getPanel(24)) p->setVisible(false);
}

void guild2Dialog::confirmCreate()
{
    auto e = getEdit(26);
    const std::string name = e ? e->text() : std::string();
    if (name.empty()) return;
    // The check alerts the characters the name font cannot draw itself.
    if (createhero::testNameValid(name) != name) return;
    // One name check at a time.
    if (!actionGate()->enter(kNameCheck)) return;
    sendCreate(3);
}

// Operation 3 asks for the name check and 0 for the founding. Both take the name from edit 26 when
// called, so the edit has to keep its text between the two.
void guild2Dialog::sendCreate(int op)
{
    auto e = getEdit(26);
    stCreatGlobalGuild m;
    m.SetValue("btOPType", op);
    m.SetValue("szGuildName", e ? e->text() : std::string());
    sendNow(m);
}

void guild2Dialog::testHandle(bool canCreate)
{
    // Released after a failed check too, so the player can try another name.
    actionGate()->release(kNameCheck);
    // One founding at a time, however many checks passed.
    if (canCreate && actionGate()->enter(kCreate)) sendCreate(0);
}

void guild2Dialog::onCreateSuccess()
{
    // Gate, flag and input are put back before the dialog closes, while its members can still be
    // used.
    actionGate()->release(kCreate);
    s_isCreate = false;
    cancelCreate();
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
    // `this` is gone from here on.
    if (Game::hasMainPlayer() && Game::mainPlayer().m_nGuildID != 0) {
        if (hud::showDialog("guildDialog") && control::instance) control::instance->setBGpanelVisible(true);
    } else {
        // No guild id is known yet, so the flag is raised for a while and guildDialog is not
        // opened.
        openCreateWindow();
    }
}

void guild2Dialog::onClose()
{
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
