/*
 * Lists the account's roles and leads the player into the game, to role creation or back to login.
 * Each pushUser stores a role by slot and rebuilds the rows by cloning two layout templates, one
 * for roles and one for empty places. A selection passes through select, which marks the row,
 * records the choice here and in the session, and has showHero change the picture and the effects.
 * The effects need an atlas that loads in the background, so the wanted job and sex are remembered
 * until it arrives. EnterGame finally sends the chosen slot and name.
 */
#include "ui/login/selectrole.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/MsgProc_Login.h"
#include "core/mydb_gamecfg.h"
#include "com/ostrel/deviceInfo.h"
#include "engine/VzFilter.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/SystemUtil.h"
#include "engine/moveto.h"
#include "network/TcpSock.h"
#include "platform/Log.h"
#include "sdk/jwSdk.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"
#include "ui/login/createhero.h"

namespace client {

namespace {

// Searches depth first and tests a child before its own descendants. Rows are clones that repeat
// the template's ids, so a part of a row has to be looked up below that row and not through the
// dialog. Children that are not kit components are skipped together with what is below them.
std::shared_ptr<VzComponent> childWithId(VzComponent& parent, int id) {
    for (const auto& c : parent.children()) {
        auto* k = dynamic_cast<VzComponent*>(c.get());
        if (!k) continue;
        if (k->ID() == id) return std::static_pointer_cast<VzComponent>(c);
        if (auto deeper = childWithId(*k, id)) return deeper;
    }
    return nullptr;
}

uint32_t jobColour(int job) { return job == 1 ? 0xFF0000 : job == 2 ? 0x00CCFF : 0x66CC00; }

} // namespace

selectrole& selectrole::getme() {
    if (!instance) {
        instance = std::make_shared<selectrole>();
        instance->setDialogName("selectrole");
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("selectrole", instance);
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

void selectrole::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    // Components 2 and 4 are the templates for an empty row and a role row. They stay hidden, and
    // rebuild places clones of them.
    for (int id : {2, 4})
        if (auto t = getComponent(id)) t->setVisible(false);
    if (auto hero = getComponent(12)) hero->setTouchable(false);
    if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(1))) b->addActionListener([this](platform::Event&) { EnterGame(); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(10))) b->addActionListener([this](platform::Event&) { onBack(); });
    for (int id : {13, 14})
        if (auto a = getComponent(id)) a->setTouchable(false);
    loadHeroAtlas();
    rebuild();
}

void selectrole::clearUser() {
    Players.clear();
    // Job 0 means that no hero is shown. It empties heroPicture and lets rebuild select a role by
    // itself again once one is pushed.
    m_nJob = 0;
    m_nSex = 0;
    if (auto hero = getComponent(12)) hero->setBgImage("");
    rebuild();
}

void selectrole::pushUser(const stSelectPlayerInfo& info, int nIdx) {
    // Negative indexes are reserved: a row with index -1 is an empty one, and select skips it when
    // marking rows.
    if (nIdx < 0) {
        platform::logWarn("selectrole", "a role for slot " + std::to_string(nIdx) + " is dropped");
        return;
    }
    Role r;
    r.name = info.GetString("szName");
    r.level = int(info.GetInt("nlevel"));
    r.job = int(info.feature.GetInt("job"));
    r.sex = int(info.feature.GetInt("sex"));
    // A second role for the same slot replaces the first.
    Players[nIdx] = r;
    rebuild();
}

void selectrole::rebuild() {
    for (auto& r : rows_) {
        r.panel->setGlowFilter(std::nullopt);
        r.panel->removeFromParent(true);
    }
    rows_.clear();
    auto roleTmpl = getComponent(4);
    auto emptyTmpl = getComponent(2);
    if (!roleTmpl || !emptyTmpl) return;
    // Both kinds of row are measured from the role template's y, so empty rows continue the same
    // column.
    const float y0 = roleTmpl->y();
    int i = 0;
    // i counts the rows placed so far and sets the height, while index keeps the slot. Roles in
    // slots 0 and 2 therefore stand directly below each other, at y0 and y0 + 134, and taps still
    // report 0 and 2.
    auto place = [&](const std::shared_ptr<VzComponent>& tmpl, int index) {
        auto row = tmpl->newInstance();
        row->clone(*tmpl);
        row->setPosition(tmpl->x(), y0 + float(ROW_STEP * i));
        tmpl->parent()->addChild(row);
        rows_.push_back({row, index});
        ++i;
        return row;
    };
    for (const auto& [slot, role] : Players) {
        auto row = place(roleTmpl, slot);
        if (auto face = childWithId(*row, 11)) {
            // Sex 1 with job 2 gives "login_sel_man_2"; any sex other than 1 takes the woman's
            // picture.
            face->setBgImage("login_sel_" + std::string(role.sex == 1 ? "man_" : "woman_") + std::to_string(role.job));
            face->setPosition(11, 12);
            row->addChild(face); // above the row's other children
        }
        auto plate = [&](int id) {
            auto l = std::dynamic_pointer_cast<VzLabel>(childWithId(*row, id));
            if (l) l->setNativeFilter({VzFilter::nameNativeFilter});
            return l;
        };
        // Name and level grow with their text from the left edge.
        for (int id : {7, 8})
            if (auto l = plate(id)) {
                l->setHAlign("left");
                l->setAutoSize(platform::TextAutoSize::Horizontal);
                l->setText(id == 7 ? role.name : "LV." + std::to_string(role.level));
            }
        if (auto l = plate(9)) {
            // The job names start one place later in the table than the job numbers: job 1 reads
            // string 2. A missing string leaves the label empty.
            const std::string* job = BdfManager::getGlobalString("system", role.job + 1);
            l->setText(job ? *job : std::string());
            l->setTextColor(jobColour(role.job));
        }
        const int s = slot;
        row->addEventListener(VzEvent::Triggered, [this, s](platform::Event&) { tapRow(s); });
        // Runs while no hero is shown, so the first role gets selected without a tap. Once
        // showHero has stored a job, further pushes leave the selection as it is.
        if (m_nJob == 0) select(slot, false);
    }
    // Two roles get two empty rows; four or more roles get none.
    while (i < MIN_ROWS) {
        auto row = place(emptyTmpl, -1);
        row->addEventListener(VzEvent::Triggered, [this](platform::Event&) { openCreation(); });
    }
}

void selectrole::select(int index, bool tapped) {
    auto it = Players.find(index);
    // An unknown slot changes nothing, neither the marks nor the session.
    if (it == Players.end()) return;
    for (auto& r : rows_) {
        if (r.index < 0) continue;
        const bool on = r.index == index;
        if (auto p5 = childWithId(*r.panel, 5)) p5->setBgImage(on ? "login_sel_face2" : "login_sel_face");
        if (auto p6 = childWithId(*r.panel, 6)) p6->setBgImage(on ? "login_sel_name" : "login_sel_name1");
        r.panel->setAlpha(1);
        // The selected row glows with the engine's default glow; the others lose theirs.
        r.panel->setGlowFilter(on ? std::optional(platform::GlowFilter{}) : std::nullopt);
    }
    // Only a tap puts the name into the session; the slot number below is written for automatic
    // selections too. EnterGame uses the session's pair only when both parts are set.
    if (tapped) Brov_Main::selectrolename = it->second.name;
    Brov_Main::selectroleid = index;
    jwSdk::getMe().jwObj["rolepos"] = index;
    deviceInfo::roleData["rolepos"] = index;
    m_strSelectName = it->second.name;
    m_nSelectID = index;
    showHero(it->second.sex, it->second.job);
}

void selectrole::setSelect(int index) { select(index, false); }
void selectrole::tapRow(int index) { select(index, true); }

std::vector<selectrole::ShownRow> selectrole::shownRows() const {
    std::vector<ShownRow> out;
    for (const auto& r : rows_) {
        std::string name;
        if (r.index >= 0)
            if (auto l = std::dynamic_pointer_cast<VzLabel>(childWithId(*r.panel, 7))) name = l->text();
        out.push_back({name, r.panel->x(), r.panel->y(), r.index >= 0 && r.index == m_nSelectID, r.panel->glowFilter().has_value()});
    }
    return out;
}

std::string selectrole::heroPicture() const {
    // The sex comes before the job: sex 1 with job 3 gives "login_hero13". The effect names in
    // applyHeroEffects have the job first.
    return m_nJob == 0 ? std::string() : "login_hero" + std::to_string(m_nSex) + std::to_string(m_nJob);
}

void selectrole::showHero(int sex, int job) {
    if (sex == m_nSex && job == m_nJob) return;
    // Both fields must be set before heroPicture is called below, because it builds the name from
    // them. Selecting a role of the same job and sex returns above and leaves the running effects
    // alone.
    m_nSex = sex;
    m_nJob = job;
    if (auto hero = getComponent(12)) {
        hero->setPosition(HEROIMAGEX, HEROIMAGEY);
        hero->setBgImage(heroPicture(), "", true);
        hero->setScale(2); // the sample set's hero pictures are drawn at half size
    }
    showHeroEffects(job, sex);
}

// The hero effects of a job and sex on two animations of a dialog: the
// table's row gives the second animation's use ("num" 2) and the places (an
// empty column keeps the layout's). False while the atlas or the row is missing.
bool selectrole::applyHeroEffects(VzDialog& dialog, int first, int second, int job, int sex) {
    auto a1 = std::dynamic_pointer_cast<VzAnimation>(dialog.getComponent(first));
    auto a2 = std::dynamic_pointer_cast<VzAnimation>(dialog.getComponent(second));
    // Both animations are stopped and hidden before anything can fail, so a missing atlas or row
    // never leaves the previous hero's effects on screen.
    for (auto& a : {a1, a2})
        if (a) {
            a->stop();
            a->setVisible(false);
        }
    AssetManager* am = AssetManager::current();
    if (!am || !am->getTextureAtlas(HERO_ATLAS)) return false;
    // The table key is job, underscore, sex, such as "2_1". The pictures for that pair begin with
    // "heroMagic:heroMagic21", followed by 1 or 2 for the animation.
    const BdfRow row = mydb_gamecfg::mydb_heroMagic_get(std::to_string(job) + "_" + std::to_string(sex));
    if (!row) return false;
    auto place = [&row](VzAnimation& a, const char* xCol, const char* yCol) {
        const std::string x = row.getText(xCol), y = row.getText(yCol);
        if (!x.empty()) a.setX(float(std::atof(x.c_str())));
        if (!y.empty()) a.setY(float(std::atof(y.c_str())));
    };
    const std::string base = std::string(HERO_ATLAS) + ":" + HERO_ATLAS + std::to_string(job) + std::to_string(sex);
    if (a1) {
        a1->setBgImage(base + "1", "10", true);
        place(*a1, "x1", "y1");
        a1->setVisible(true);
        a1->start();
    }
    if (a2 && row.getText("num") == "2") {
        a2->setBgImage(base + "2", "10", true);
        place(*a2, "x2", "y2");
        a2->setVisible(true);
        a2->start();
    }
    return true;
}

void selectrole::showHeroEffects(int job, int sex) {
    // The request is stored even if the effects cannot be shown yet; loadHeroAtlas repeats it from
    // these two fields when the atlas arrives. They start at -1, which the callback's test for a
    // job above 0 rejects.
    m_job = job;
    m_sex = sex;
    m_bIsLoaded = applyHeroEffects(*this, 13, 14, job, sex);
}

// The effects' atlas is loaded once the dialog is built; when it arrives the
// effects asked for meanwhile show, here and on role creation.
void selectrole::loadHeroAtlas() {
    AssetManager* am = AssetManager::current();
    if (!am || am->getTextureAtlas(HERO_ATLAS)) return;
    am->enqueue(SystemUtil::getme().platPath(std::string("uishow/") + HERO_ATLAS + ".vmpk"));
    std::weak_ptr<selectrole> self = instance;
    am->loadQueue(nullptr, [self] {
        // The dialog may be gone by the time the load ends, hence the weak pointer. Role creation
        // is served separately, whether or not this dialog still exists.
        if (auto me = self.lock(); me && !me->disposed() && !me->m_bIsLoaded && me->m_job > 0) me->showHeroEffects(me->m_job, me->m_sex);
        if (createhero::instance && createhero::instance->visible()) createhero::instance->loadweaponMagic();
    });
}

void selectrole::openCreation() {
    const float sw = float(Brov_Main::StageWidth);
    createhero& hero = createhero::getme();
    hero.initSelect();
    // The creation dialog starts just beyond the right edge and slides to the centre while this
    // one leaves to the left. With a stage of 1280 and a dialog 1000 wide it ends at x 140.
    hero.setX(sw);
    hero.setVisible(true);
    moveto(*this, -sw, y());
    moveto(hero, (sw - hero.width()) / 2, hero.y());
}

void selectrole::EnterGame() {
    // No role has been selected, so there is nothing to enter with.
    if (m_strSelectName.empty()) return openCreation();
    // The rows go before the request is sent, so no other role can be tapped while it is under
    // way.
    for (auto& r : rows_) r.panel->removeFromParent(true);
    rows_.clear();
    if (Brov_Main::selectroleid != -1 && !Brov_Main::selectrolename.empty()) {
        m_nSelectID = Brov_Main::selectroleid;
        m_strSelectName = Brov_Main::selectrolename;
    }
    MsgProc_Login::selectRole(m_nSelectID, m_strSelectName);
}

void selectrole::onBack() {
    auto self = instance; // entering the login state may close this dialog
    TcpSock::getMe().close();
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);
    // This still uses the dialog after the state change, which is why self has to live until here.
    // It slides out to the right, the opposite way from openCreation.
    moveto(*this, float(Brov_Main::StageWidth), y());
}

void selectrole::dispose() {
    // The atlas goes with the dialog; the next one built finds it missing and loads it again
    // through loadHeroAtlas.
    if (auto* am = AssetManager::current()) am->removeTextureAtlas(HERO_ATLAS);
    Players.clear();
    for (auto& r : rows_) r.panel->removeFromParent(true);
    rows_.clear();
    VzDialog::dispose();
}

} // namespace client
