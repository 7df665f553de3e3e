/*
 * Runs the role-creation screen: the player picks a sex and a job, gets a drawn name or types one,
 * and sends the role off. A change of sex or job is stored first, and then the show methods redraw
 * pictures, animations and effects from the stored values. Drawn names follow the sex until the
 * player types one, which locks the name. Creating reads the name back from the edit field, checks
 * it and hands it to the login message code; going back slides to the role list or returns to the
 * login state.
 */
#include "ui/login/createhero.h"

#include <random>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/MsgProc_Login.h"
#include "engine/BdfManager.h"
#include "engine/moveto.h"
#include "network/TcpSock.h"
#include "platform/display/FontEngine.h"
#include "platform/display/Utf8.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/selectrole.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// Gives a number from 0 up to, but not including, 1. When the random hook is set it supplies the
// number instead, so a fixed sequence there makes job, sex and names predictable.
double draw() {
    if (createhero::random) return createhero::random();
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

// An index drawn as int((n - 1) x r): the last entry of a list of more than
// one never comes, a list of one always gives its entry.
size_t pick(size_t n) { return n <= 1 ? 0 : std::min(n - 2, size_t(double(n - 1) * draw())); }

// Empty pieces are skipped: "a,,b" gives "a" and "b", and an empty text gives an empty list. The
// last piece needs no comma after it, since the end of the text then serves as the cut.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    size_t a = 0;
    while (a <= s.size()) {
        size_t b = s.find(',', a);
        if (b == std::string::npos) b = s.size();
        if (b > a) out.push_back(s.substr(a, b - a));
        a = b + 1;
    }
    return out;
}

// A missing string comes back empty, so callers need no null check.
std::string sys(int i) {
    const std::string* s = BdfManager::getGlobalString("system", i);
    return s ? *s : std::string();
}

// Names are handled as code points so that lengths count characters rather than bytes and a search
// can't match part of a character.
std::u32string utf32(const std::string& s) {
    std::u32string out;
    for (size_t pos = 0; pos < s.size();) out += platform::Utf8::next(s, pos);
    return out;
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) platform::Utf8::append(out, c);
    return out;
}

} // namespace

createhero& createhero::getme() {
    if (!instance) {
        instance = std::make_shared<createhero>();
        instance->setDialogName("createhero");
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("createhero", instance);
        // Builds the screen here only if createdialog has not already done so.
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

void createhero::LoadokInit() {
    if (built_) return;
    // Set before the building starts, so a second call returns at once and no listener is added
    // twice.
    built_ = true;
    VzDialog::LoadokInit();
    if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(17))) b->addActionListener([this](platform::Event&) { onCreate(); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(16))) b->addActionListener([this](platform::Event&) { randomName(); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(19))) b->addActionListener([this](platform::Event&) { onBack(); });
    if (auto e = std::dynamic_pointer_cast<VzEdit>(getComponent(14))) {
        e->setMaxChar(MAX_CHAR);
        e->setFontsize(26);
        e->setTextAlign("center");
        e->setFilter(true); // masked words in a name put into it become "*"
        e->addEventListener("change", [this](platform::Event&) {
            if (auto f = std::dynamic_pointer_cast<VzEdit>(getComponent(14))) typeName(f->text());
        });
    }
    // List 0 holds surnames, 1 the given names for sex 1, 2 those for sex 2. They must be filled
    // before initSelect, which draws the first name from them.
    for (int i = 0; i < 3; ++i) {
        const std::string* t = BdfManager::getGlobalString("name", i);
        auto list = split(t ? *t : std::string());
        (i == 0 ? m_cSurname : i == 1 ? m_cManname : m_cWomanname) = list;
    }
    if (auto p = getComponent(6)) p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { setSex(1); });
    if (auto p = getComponent(7)) p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { setSex(2); });
    const std::pair<int, int> jobs[] = {{22, 1}, {24, 2}, {25, 3}};
    for (auto [id, job] : jobs)
        if (auto b = std::dynamic_pointer_cast<VzButton>(getComponent(id)))
            b->addActionListener([this, job = job](platform::Event&) { setJob(job); });
    if (auto hero = getComponent(18)) hero->setTouchable(false);
    initSelect();
    // A slide that ends anywhere but the centre took the dialog away.
    addEventListener(platform::EventType::MoveComplete, [this](platform::Event&) {
        // Both sides are cut to whole pixels, so a fraction doesn't count as off centre. With a
        // stage of 960 and a width of 800 the centre is 80; onBack slides to 960, so the dialog is
        // hidden.
        const int centre = int((float(Brov_Main::StageWidth) - width()) / 2);
        if (int(x()) != centre) setVisible(false);
    });
}

// The job is drawn as int(1 + 2 x r): a new role starts as job 1 or 2.
void createhero::initSelect() {
    // Job and sex are both set before anything is shown, because showJob already uses the sex for
    // the effects. A draw of 0.49 gives job 1, 0.5 gives job 2.
    m_nJob = int(1 + 2 * draw());
    m_nSex = draw() > 0.5 ? 1 : 2;
    showJob();
    showSex();
    showHeroPicture();
}

void createhero::setJob(int job) {
    m_nJob = job;
    showJob();
    showHeroPicture();
}

void createhero::setSex(int sex) {
    // Compared before the new value is stored. Tapping the current sex again leaves the effects
    // alone, but showSex still draws a new name while the name is unlocked.
    const bool changed = sex != m_nSex;
    m_nSex = sex;
    showSex();
    showHeroPicture();
    if (changed) m_bIsLoaded = selectrole::applyHeroEffects(*this, 29, 30, m_nJob, m_nSex);
}

void createhero::showJob() {
    if (auto p = getComponent(2)) p->setBgImage("login_jobtl" + std::to_string(m_nJob), "", true);
    // Animations 26 to 28 belong to jobs 1 to 3, so job 2 plays 27 and the others are hidden and
    // stopped.
    for (int a = 26; a <= 28; ++a) {
        auto anim = std::dynamic_pointer_cast<VzAnimation>(getComponent(a));
        if (!anim) continue;
        const bool mine = a - 25 == m_nJob;
        anim->setVisible(mine);
        if (mine) anim->start();
        else anim->stop();
    }
    m_bIsLoaded = selectrole::applyHeroEffects(*this, 29, 30, m_nJob, m_nSex);
}

void createhero::showSex() {
    if (auto p = getComponent(6)) p->setBgImage(m_nSex == 1 ? "login_sex1_2" : "login_sex1_1");
    if (auto p = getComponent(7)) p->setBgImage(m_nSex == 1 ? "login_sex2_1" : "login_sex2_2");
    // A typed name survives a change of sex; a drawn one is replaced from the matching list.
    if (!m_bLockname) randomName();
}

void createhero::showHeroPicture() {
    if (auto hero = getComponent(18)) {
        hero->setPosition(selectrole::HEROIMAGEX, selectrole::HEROIMAGEY);
        // Sex comes before job in the picture name: sex 2 with job 1 gives "login_hero21".
        hero->setBgImage("login_hero" + std::to_string(m_nSex) + std::to_string(m_nJob), "", true);
        hero->setScale(2); // the sample set's hero pictures are drawn at half size
    }
}

std::string createhero::drawName(int sex) {
    const auto& given = sex == 1 ? m_cManname : m_cWomanname;
    std::string s = m_cSurname.empty() ? std::string() : m_cSurname[pick(m_cSurname.size())];
    std::string g = given.empty() ? std::string() : given[pick(given.size())];
    return s + g;
}

void createhero::randomName() {
    m_bLockname = false;
    std::string n = drawName(m_nSex);
    if (n.empty()) n = drawName(m_nSex);
    n = testNameValid(n);
    if (auto e = std::dynamic_pointer_cast<VzEdit>(getComponent(14))) e->setText(n);
    // Read back from the field, as its filter may have masked part of the drawn name.
    m_strSelectName = nameFieldText();
}

std::string createhero::nameFieldText() const {
    auto e = std::dynamic_pointer_cast<VzEdit>(const_cast<createhero*>(this)->getComponent(14));
    return e ? e->text() : m_strSelectName;
}

void createhero::typeName(const std::string& text) {
    // The field is written only when its text differs, so its own change event doesn't write the
    // same text again.
    if (auto e = std::dynamic_pointer_cast<VzEdit>(getComponent(14)); e && e->text() != text) e->setText(text);
    m_strSelectName = text;
    m_bLockname = true;
}

// Returns the drawable characters in order and lists the dropped ones, separated by commas, in an
// alert. The edit field is left to the caller.
std::string createhero::testNameValid(const std::string& name) {
    // Role names are drawn in the text font: what it cannot draw is dropped.
    platform::FontEngine& font = platform::fontEngine();
    std::u32string kept, dropped;
    for (char32_t c : utf32(name)) {
        if (font.hasGlyph(c, NAME_FONT)) kept += c;
        else {
            if (!dropped.empty()) dropped += U',';
            dropped += c;
        }
    }
    if (!dropped.empty()) alertdialogmanager::setAlertDialog(nullptr, MISSING_GLYPHS_TEXT + utf8(dropped));
    return utf8(kept);
}

bool createhero::onCreate() {
    const std::string typed = nameFieldText();
    const std::string name = testNameValid(typed);
    // A name that lost characters is refused rather than sent shortened; testNameValid has already
    // shown the alert. An empty field is refused without a message.
    if (name.empty() || name != typed) return false;
    // Each character of system string 239 is forbidden in a name.
    for (char32_t c : utf32(sys(239)))
        if (utf32(name).find(c) != std::u32string::npos) {
            setServerGlobalStringText(sys(238), 6, nullptr);
            return false;
        }
    std::u32string u = utf32(name);
    if (u.size() > size_t(MAX_CHAR)) {
        setServerGlobalStringText(sys(246), 6, nullptr);
        // Cuts one character from the end and still refuses, so the player sees the shortened name
        // before pressing again.
        u.pop_back();
        if (auto e = std::dynamic_pointer_cast<VzEdit>(getComponent(14))) e->setText(utf8(u));
        return false;
    }
    // Clears the earlier role choice before the request goes out. The true returned below means
    // the checks passed, not that the role exists.
    Brov_Main::selectroleid = -1;
    Brov_Main::selectrolename.clear();
    MsgProc_Login::createRole(name, m_nSex, m_nJob);
    return true;
}

void createhero::onBack() {
    auto self = instance; // entering the login state may close this dialog
    const float sw = float(Brov_Main::StageWidth);
    moveto(*this, sw, y());
    // With roles to show, the role list slides to the centre; during a reconnect it moves without
    // being made visible here. With none, the connection is closed before the login state is
    // entered.
    if (selectrole::instance && !selectrole::instance->isEmpty()) {
        if (!Brov_Main::isReconnect) selectrole::instance->setVisible(true);
        moveto(*selectrole::instance, (sw - selectrole::instance->width()) / 2, selectrole::instance->y());
    } else {
        TcpSock::getMe().close();
        Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);
    }
}

void createhero::loadweaponMagic() {
    // Tries the effects again only while the last attempt reported them as not loaded.
    if (!m_bIsLoaded) m_bIsLoaded = selectrole::applyHeroEffects(*this, 29, 30, m_nJob, m_nSex);
}

void createhero::dispose() {
    m_cSurname.clear();
    m_cManname.clear();
    m_cWomanname.clear();
    VzDialog::dispose();
}

} // namespace client
