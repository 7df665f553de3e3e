/*
 * Runs the guild notice editor as a single shared instance. getme() builds it on first use,
 * LoadokInit fills it from the cached notice and wires the buttons, and save() checks the text
 * before caching and sending it. Closing goes through the HUD when there is one.
 */
#include "ui/guild/GuildEditDialog.h"

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "core/Brov_Main.h"
#include "platform/display/Quad.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNotice.h"
#include "ui/guild/myguildTemData.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "GuildEditDialog";
constexpr const char* kLayout = "guildEditDialog";
// The notice shown when a notice is too long for the message.
constexpr int kTooLong = 9;

} // namespace

GuildEditDialog& GuildEditDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<GuildEditDialog>();
        // Drops the static pointer, after which getme() builds a new editor.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void GuildEditDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // getme() returns a reference, so it is called to make sure the instance exists and the
        // shared pointer is returned.
        getme();
        return instance;
    });
}

void GuildEditDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // Taps outside the editor reach nothing: an invisible layer the size of
    // the stage, centred on the editor, lies behind its content.
    const float sw = float(Brov_Main::StageWidth), sh = float(Brov_Main::StageHeight);
    auto layer = platform::Quad::create(sw, sh, 0x00000000);
    // For an editor 400 wide on a stage 1366 wide, x is -483, so the layer sticks out equally on
    // both sides.
    layer->setPosition((width() - sw) / 2, (height() - sh) / 2);
    addChildAt(layer, 0);
    if (auto e = getEdit(EDIT)) {
        e->setMaxChar(WORD_LIMIT);
        e->setFontName("msyh");
        e->setFilter(true);
        e->setText(myguildTemData::myguildNotice);
    }
    if (auto b = getButton(BTN_CANCEL)) b->addActionListener([this](platform::Event&) { closeThis(); });
    if (auto b = getButton(BTN_SAVE)) b->addActionListener([this](platform::Event&) { save(); });
}

void GuildEditDialog::save()
{
    auto e = getEdit(EDIT);
    std::string text = e ? e->text() : std::string();
    // A notice wiped empty goes out as one space, never as an empty string.
    if (text.empty()) text = " ";
    stGlobalGuildChangeNotice m;
    if (!m.textFits("szGuildNotice", text)) {
        m.Clear();
        setServerGlobalStringMsg(bits::text("guild", kTooLong), 6);
        return;
    }
    // Reached only by a text that fits, so cache and message hold the same words.
    myguildTemData::myguildNotice = text;
    m.SetValue("btType", 0);
    m.SetValue("szGuildNotice", text);
    m.send();
    m.Clear();
}

void GuildEditDialog::closeThis()
{
    if (control::instance) {
        control::instance->ClosethisDialog(this);
        // Raised after the close, since the guild window beneath still needs the cover.
        control::instance->setBGpanelVisible(true);
    } else {
        Close();
    }
}

} // namespace client
