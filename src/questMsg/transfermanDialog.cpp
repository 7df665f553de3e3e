/*
 * Fills a teleporter dialog with buttons and turns a tap into a script command or a packet. The
 * town and hang-up buttons already sit in the dialog's layout, while the rest are built at load
 * time from the "transferman" string. Taps on a town or a listed destination end in go(), which
 * runs the command with the stone flag and then closes the dialog. The flag is read at the tap, so
 * an opener must have set it by then.
 */
#include "questMsg/transfermanDialog.h"

#include "component/VzButton.h"
#include "component/VzPanel.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "transfermanDialog";
constexpr int kDestinations = 12;

struct Town {
    int button;
    const char* command;
};
constexpr Town kTowns[] = {{6, "findpoint`1000`57`35"},
                           {7, "findpoint`1003`45`45"},
                           {8, "findpoint`1001`57`39"},
                           {9, "findpoint`1002`61`56"}};

} // namespace

transfermanDialog& transfermanDialog::getme()
{
    bits::makeSingle(instance, kName, "transferm");
    return *instance;
}

void transfermanDialog::registerCalls()
{
    // Only a first field of exactly "1" sets the flag; an empty field list or other text clears
    // it.
    hud::registerCall("transfermanDialog.setpayofmoneyTransferman",
                      [](const hud::Fields& f) { getme().setpayofmoneyTransferman(!f.empty() && f[0] == "1"); });
}

void transfermanDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    for (const Town& t : kTowns)
        if (auto b = getButton(t.button)) {
            b->setFontnativeFilters(VzFilter::showBtnFilterArr);
            const std::string command = t.command;
            b->addActionListener([this, command](platform::Event&) { go(command); });
        }
    if (auto b = getButton(10)) b->addActionListener([this](platform::Event&) { hangUp("0"); });
    if (auto b = getButton(11)) b->addActionListener([this](platform::Event&) { hangUp("1"); });
    if (auto p = getPanel(15)) p->setTouchable(false);

    auto holder = getPanel(kDestinations);
    const auto entries = bits::cut(bits::text("transferman", 0), '#');
    // One slot per entry, null at first, keeps index i equal to the place in the list even where
    // an entry without a caption is skipped.
    destinations_.assign(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto f = bits::cut(entries[i], ',');
        if (f[0].empty()) continue;
        const std::string command = f.size() > 1 ? f[1] : std::string();
        auto b = std::make_shared<VzButton>(std::nullopt, "", m_AtlasName);
        b->setBgImage("transf_btn", "1,21");
        b->setSize(kButtonW, kButtonH);
        b->setFontSize(26);
        b->setTextFieldXY(8, 2);
        b->setText(f[0]);
        b->addActionListener([this, command](platform::Event&) { go(command); });
        // Entries run left to right in rows of four: entry 5 has column 5 % 4 = 1 and row 5 / 4 =
        // 1, so it sits at x 257, y 96. A skipped entry leaves its cell empty.
        b->setPosition(float(i % kPerRow) * kColumnStep, float(i / kPerRow) * kRowStep);
        if (holder) holder->addChild(b);
        destinations_[i] = b;
    }
}

void transfermanDialog::go(const std::string& command)
{
    // A destination without a command keeps the dialog open.
    if (command.empty()) return;
    LuaScript::excuteScript(command, payByStone_);
    closeThrough();
}

void transfermanDialog::hangUp(const std::string& which)
{
    LuaScript::sendLuaPack("guaji_enter", which);
    closeThrough();
}

void transfermanDialog::closeThrough()
{
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
