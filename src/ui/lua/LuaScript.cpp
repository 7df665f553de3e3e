/*
 * Runs the backtick-separated text commands that open dialogs, move the player, load scripts and
 * change game state, and sends script calls back to the server. A command enters through script,
 * is split into fields and dispatched by its first field; opendialog goes on to a step chosen by
 * dialog name and then delivers the fields to that dialog. While a map change is under way, dialog
 * commands and message callbacks wait in one shared queue, which Do_delayUIMsg replays in order.
 * Dialog makers, class names and settings live in one static state object, so dialogs must be
 * registered before commands can build them. Exceptions inside a command are caught in script,
 * counted and reported, and openOrAlert reads that count to decide on an alert.
 */
#include "ui/lua/LuaScript.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

#include "ascript/Script.h"
#include "ascript/parser/Budget.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/CreatureManager.h"
#include "creatures/MainPlayer.h"
#include "engine/Base64.h"
#include "engine/BdfManager.h"
#include "engine/CRC32.h"
#include "engine/MD5.h"
#include "engine/SystemUtil.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "com/qk/GameProxy.h"
#include "com/ostrel/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/growth/shenyiDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/lua/LuaDialog.h"
#include "ui/lua/stQuestClientDataEncoder.h"
#include "ui/reviveDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace client {

namespace {

struct ChannelState {
    // First part of the text hashed in xfxCheckValue. It is empty until applySettings has run, and
    // reset leaves it as it is.
    std::string teleportSecret;
    // The editions (application ids) that tell the channel SDK of the game centre.
    std::vector<std::string> gameCenterAppIds;
    // Keyed by the name that open, show and make take. A key may be a variant name such as
    // guildDialog_page2, which builds a dialog that is looked up under another name.
    std::map<std::string, LuaScript::DialogMaker> makers;
    // qualified class name -> (dialog name, maker)
    std::map<std::string, std::pair<std::string, LuaScript::DialogMaker>> classes;
    // Dialogs whose tap listener for added controls is registered.
    std::vector<std::weak_ptr<VzDialog>> tapListened;
    // Errors a command raised (each reported once); an open that runs a
    // command sees whether it failed.
    unsigned commandErrors = 0;
};

ChannelState& st()
{
    // Built on the first call rather than at program start, so a registration made from another
    // static initialiser already finds a constructed object.
    static ChannelState s;
    return s;
}

int64_t now() { return platform::Runtime::get().nowMs(); }

// A decimal field; "" and text that is no number give 0.
int toInt(std::string_view s)
{
    // Stays 0 when from_chars finds no digits or the number overflows an int. Parsing stops at the
    // first character that is no digit, so "12x" gives 12; a minus sign is read by from_chars,
    // while a plus has to be skipped by hand because from_chars rejects it.
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && *b == ' ') ++b;
    if (b < e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return v;
}

const std::string& field(const std::vector<std::string>& f, size_t i)
{
    // Static because the function returns a reference: a missing field must refer to something
    // that outlives the call. A reference to a present field lasts only as long as the caller's
    // list is unchanged.
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

int currentMapId() { return gamemap::ins ? gamemap::ins->mapId() : 0; }

// Gives false without a map. Since checkShield shows a notice of its own, callers ask it only
// after their other conditions hold; asking earlier would show the notice for a dialog that was
// not going to open anyway.
bool mapShielded() { return gamemap::ins && gamemap::ins->checkShield(); }

std::string globalString(std::string_view section, int index)
{
    // The lookup gives null for an entry that does not exist; callers get an empty string then and
    // need no check of their own.
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

bool absent(const std::string& name) { return !VzUIManager::creategetmeDialog(name); }

// The named dialog through its class's accessor; none for a dialog this client does not have.
std::shared_ptr<VzDialog> make(const std::string& name)
{
    auto it = st().makers.find(name);
    // An empty maker counts as a missing one, because calling an empty std::function would throw
    // instead of giving the plain "not opened" answer.
    if (it == st().makers.end() || !it->second) {
        platform::logWarn(LuaScript::kTag, name + " is not in this client yet; not opened");
        return nullptr;
    }
    return it->second();
}

// Creates the dialog without showing it.
void create(const std::string& name) { make(name); }

// Shows the dialog; the modal cover first when `cover`. An error while the
// dialog is built or shown goes to the command's caller.
bool show(const std::string& name, bool cover)
{
    if (cover) control::getme().setBGpanelVisible(true);
    auto d = make(name);
    if (!d) {
        // Undone only when this call asked for the cover; with cover false its state is left
        // alone. An exception from make or setVisible skips this line, so the cover is then taken
        // down by whoever handles the error, as openOrAlert does.
        if (cover) control::getme().setBGpanelVisible(false);
        return false;
    }
    d->setVisible(true);
    return true;
}

// Shows the dialog; when that fails, the alert "system" 213 and no cover.
bool showOrAlert(const std::string& name)
{
    try {
        // A dialog without a maker gives false here and brings no alert; only an exception reaches
        // the handler below. As the error is caught here, it does not raise commandErrors, and
        // openOrAlert adds no second alert for it.
        return show(name, false);
    } catch (const std::exception& e) {
        platform::logError(LuaScript::kTag, "opening " + name + ": " + e.what());
        alertdialogmanager::setAlertDialog(nullptr, globalString("system", 213));
        control::getme().setBGpanelVisible(false);
        return false;
    }
}

// Opens: the modal cover and the dialog shown.
bool open(const std::string& name) { return show(name, true); }

void showThenCall(const std::string& name, const std::string& fun, const std::string& args)
{
    // Shown first: if building or showing throws, the call is not sent and the cover is not raised
    // over a dialog that failed to appear.
    show(name, false);
    LuaScript::sendLuaPack(fun, args);
    control::getme().setBGpanelVisible(true);
}

// The names namedStep takes steps for.
constexpr std::string_view kStepNames[] = {
    "onlineinfo", "ui_bosschanll", "vvVipDialog", "gameCenterDialog", "ui_bosschanll_private", "ui_yunopenser",
    "ui_equipsyn", "ui_activeDialog", "activeDialog", "ui_guild2_into", "ui_guild_ck", "ui_treasure", "ui_treasure2",
    "ui_yunexplvl", "yunexplvlDialog", "malldialog", "welcomedialog", "shenyidialog_t", "specialshenyidialog",
    "reviveDialog", "control", "newdialog", "YunRewardHallDialog", "weizhibossinfoDialog", "ChongZhiDialog",
    "herosummondialog", "bossChallengeDialog", "FirstTopUpDialog", "DailyTopUpDialog", "zqhdialog", "offlinedialog",
    "kuafubossWarDailog", "YunCelebrationDialog", "YunMergeSerDialog", "YunFestivalDialog", "YunWonderfulDailog",
    "YunHundredSerDialog",
};

// The steps that particular dialog names take before delivery. No value: the
// command goes on to the dialog of that name; a value ends it with that
// result (false when the named dialog was refused or could not be built).
using Step = std::optional<bool>;
constexpr Step kDeliver = std::nullopt;

// The bare form of an open-by-name command: builds and shows `dialog` with the
// cover unless one exists already. The command then goes on to the dialog of
// the command's own name, as every named step's does.
Step openOnce(bool bare, const std::string& dialog)
{
    if (bare && absent(dialog)) open(dialog);
    return kDeliver;
}

Step namedStep(const std::string& name, const std::vector<std::string>& f)
{
    // Two fields, as in "opendialog`malldialog", ask for the dialog itself. With a third field the
    // command carries a message, so steps that test bare open nothing and leave the fields to the
    // delivery in openDialogCommand.
    const bool bare = f.size() == 2;
    if (name == "onlineinfo") {
        const std::string& v = field(f, 2);
        // The field holds two values parted by a comma: "120,5" stores "120" and "5". Without a
        // comma the whole text becomes the first value, since substr up to npos takes everything,
        // and the second is empty.
        const size_t comma = v.find(',');
        jwSdk& sdk = jwSdk::getMe();
        sdk.jwObj["onLineDuration"] = v.substr(0, comma);
        sdk.jwObj["loginTimes"] = comma == std::string::npos ? std::string() : v.substr(comma + 1);
    } else if (name == "ui_bosschanll") {
        return openOnce(bare, "bossChallengeDialog");
    } else if (name == "vvVipDialog") {
        if (absent("vvVipDialog")) open("vvVipDialog");
    } else if (name == "gameCenterDialog") {
        const auto& ids = st().gameCenterAppIds;
        // Reports only when this application's id is in the configured list; an empty list turns
        // the step off. A failed report is logged and swallowed, so the command still goes on to
        // delivery.
        if (!ids.empty() && std::find(ids.begin(), ids.end(), deviceInfo::getAppID()) != ids.end()) {
            try {
                GameProxy::getInstance().setExtRoleData(nlohmann::json{{"_id", "gameCenter"}});
            } catch (const std::exception& e) {
                platform::logWarn(LuaScript::kTag, std::string("game centre report: ") + e.what());
            }
        }
    } else if (name == "ui_bosschanll_private") {
        // The check and the opening use different names: the dialog is looked for as
        // bossChallengeDialog but built by the maker registered as bossChallengeDialog_private.
        // The guildDialog_page2 step below works the same way.
        if (absent("bossChallengeDialog")) open("bossChallengeDialog_private");
    } else if (name == "ui_yunopenser") {
        if (bare) open("yunOpenserDialog");
    } else if (name == "ui_equipsyn") {
        return openOnce(bare, "equipSynDialog");
    } else if (name == "ui_activeDialog" || name == "activeDialog") {
        return openOnce(bare, "activeDialog");
    } else if (name == "ui_guild2_into") {
        if (absent("guild2Dialog")) open("guild2Dialog");
    } else if (name == "ui_guild_ck") {
        if (Game::mainPlayer().m_nGuildID == 0) {
            if (absent("guild2Dialog")) open("guild2Dialog");
        } else if (absent("guildDialog")) {
            open("guildDialog_page2");
        }
    } else if (name == "ui_treasure") {
        return openOnce(bare, "treasuredialog");
    } else if (name == "ui_treasure2") {
        return openOnce(bare, "treasure2dialog");
    } else if (name == "ui_yunexplvl" || name == "yunexplvlDialog") {
        return openOnce(bare, "yunexplvlDialog");
    } else if (name == "malldialog") {
        if (bare && absent("malldialog")) open("malldialog");
    } else if (name == "welcomedialog") {
        if (absent("welcomedialog")) create("welcomedialog");
    } else if (name == "shenyidialog_t") {
        // Both refusals return false, which ends the command before delivery. The function check
        // comes first, so a player without the function gets only that notice and not the shield's
        // as well.
        if (!control::getme().isFunctionOpen("11")) {
            notice(globalString("system", 229));
            return false;
        }
        if (mapShielded()) return false;
        shenyiDialog::openCentred();
    } else if (name == "specialshenyidialog") {
        showOrAlert("godwingSp");
    } else if (name == "reviveDialog") {
        // On map 1311 with the tongtianinfoDailog open, its cancel handler runs instead of the
        // revive dialog being built. In other cases the revive dialog is built unless it exists
        // already or the third field is "2".
        if (currentMapId() == 1311 && tongtianinfoDailog::instance) {
            tongtianinfoDailog::instance->onClickcanceltt();
        } else if (!reviveDialog::instance && field(f, 2) != "2") {
            reviveDialog::getme();
        }
    } else if (name == "control") {
        if (!control::instance) control::getme();
    } else if (name == "newdialog") {
        // The notice text is the fifth field, so in "opendialog`newdialog`a`b`text" it is "text".
        // Shorter commands show nothing.
        if (f.size() >= 5) notice(f[4]);
    } else if (name == "YunRewardHallDialog") {
        if (bare && absent(name)) showThenCall(name, "huodong_mianban", "");
    } else if (name == "weizhibossinfoDialog") {
        if (absent(name)) create(name);
    } else if (name == "ChongZhiDialog") {
        if (bare) {
            // The refusal on this map only shows a notice and lets the command go on to delivery,
            // whereas a shielded map ends it with false. The shield is asked last, when the dialog
            // would really be opened.
            if (currentMapId() == 3101) {
                notice("跨服地图无法充值！");
            } else if (absent(name)) {
                // The shield check shows its own notice.
                if (mapShielded()) return false;
                open(name);
            }
        }
    } else if (name == "herosummondialog" || name == "bossChallengeDialog" || name == "FirstTopUpDialog" ||
               name == "DailyTopUpDialog") {
        if (bare && absent(name)) open(name);
    } else if (name == "zqhdialog") {
        if (bare) {
            const std::string* minLevel = BdfManager::getGlobalString("zqhLevel", 1);
            // The level limit comes from the string table as text. With "40", a level 39 player
            // gets the refusal and a level 40 player the dialog. A missing or empty entry means no
            // limit, and text that is no number reads as 0, which has the same effect for levels
            // from 0 up.
            if (minLevel && !minLevel->empty() && Game::mainPlayer().m_nLevel < toInt(*minLevel)) {
                if (const std::string* refusal = BdfManager::getGlobalString("zqhLevel", 2)) notice(*refusal);
            } else if (absent(name)) {
                open(name);
            }
        }
    } else if (name == "offlinedialog") {
        if (bare && absent(name)) {
            // The dialog is shown before the two calls go out, and the cover is raised last, in
            // the same order as showThenCall; this step is written out because it sends two calls.
            show(name, false);
            LuaScript::sendLuaPack("OpenOfflineGuaJiView", "offlinedialog`1");
            LuaScript::sendLuaPack("mianbanOpenOrClose", "1");
            control::getme().setBGpanelVisible(true);
        }
    } else if (name == "kuafubossWarDailog") {
        return openOnce(bare, "kf_zqhdialog");
    } else if (name == "YunCelebrationDialog") {
        if (bare && absent(name)) showThenCall(name, "kaifuqingdian_tubiao", "YunCelebrationDialog`0");
    } else if (name == "YunMergeSerDialog") {
        if (bare && absent(name)) showThenCall(name, "hefuhuodong_tubiao", "YunMergeSerDialog`0");
    } else if (name == "YunFestivalDialog") {
        if (bare && absent(name)) showThenCall(name, "JieRiHuoDongViewControl", "YunFestivalDialog`0");
    } else if (name == "YunWonderfulDailog") {
        if (bare && absent(name)) showThenCall(name, "Wonderful_viewControl", "YunWonderfulDailog`0");
    } else if (name == "YunHundredSerDialog") {
        if (bare && absent(name)) showThenCall(name, "BaiFuHuoDongViewControl", "YunHundredSerDialog`0");
    }
    return kDeliver;
}

// A file name of the script folder: a plain name, nothing that leaves the
// folder (a zero byte would cut the path short of the name).
bool plainFileName(std::string_view n)
{
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

void reportCommandError(const std::string& command, const std::string& what)
{
    // Counted before anything is logged or sent, because openOrAlert compares this count before
    // and after a command. Only a difference matters, so the count needs no reset.
    ++st().commandErrors;
    // At most 200 bytes of the command go into both the log and the client error message; a longer
    // one is cut there and marked with "...".
    std::string shown = command.size() > 200 ? command.substr(0, 200) + "..." : command;
    platform::logError(LuaScript::kTag, "command \"" + shown + "\" failed: " + what);
    stClientErrorMsg::sendClientError("LuaScript.script", shown + ": " + what);
}

} // namespace

// ---------------------------------------------------------------- calls

uint32_t LuaScript::xfxCheckValue(std::string_view argText)
{
    // The hashed text is the secret, the current m_xfxmd5 in decimal, a comma and the argument
    // text. With m_xfxmd5 at 7 and arguments "3,10,20" it ends in "7,3,10,20". The first eight hex
    // digits of the digest then make the 32-bit result.
    const std::string digest = MD5::hash(st().teleportSecret + std::to_string(m_xfxmd5) + "," + std::string(argText));
    uint32_t v = 0;
    std::from_chars(digest.data(), digest.data() + 8, v, 16);
    return v;
}

uint32_t LuaScript::teleportKey(std::span<const uint8_t> onlyId, uint32_t level)
{
    // The level is laid out byte by byte, lowest first, so the checksum does not depend on the
    // machine's byte order: level 258 gives the bytes 2, 1, 0, 0. The id bytes go in before them,
    // and swapping the two updates would change the key.
    const uint8_t lv[] = {uint8_t(level), uint8_t(level >> 8), uint8_t(level >> 16), uint8_t(level >> 24)};
    CRC32 crc;
    crc.update(onlyId);
    crc.update(lv);
    return crc.getValue();
}

bool LuaScript::isSafeCallValue(std::string_view value)
{
    // The refused characters are those that could end or alter an argument list, because
    // sendLuaPack puts the value between parentheses in the call text. Commas and backticks pass,
    // as callers use them to part several values; an empty value passes too.
    for (char c : value)
        if (c == '"' || c == '\'' || c == '\\' || c == '(' || c == ')' || c == '\0') return false;
    return true;
}

void LuaScript::sendLuaPack(const std::string& strFunName, const std::string& strMsg, int nType, bool boAllSend,
                            bool usestone)
{
    if (strFunName != "xfxmove" && !isSafeCallValue(strMsg)) {
        platform::logWarn(kTag, "call " + strFunName + ": argument text with quotes, backslashes or parentheses refused");
        return;
    }
    auto msg = std::make_unique<stQuestClientDataEncoder>();
    msg->SetValue("dwClientType", static_cast<uint32_t>(nType));
    const bool teleport = strFunName == "xfxmove";
    std::string args = strMsg;
    // For a teleport the check value goes in front of the arguments. It is computed from strMsg
    // before ",1" is added, so "3,10,20" with usestone becomes "check,3,10,20,1" with the check
    // taken over "3,10,20" alone. For other functions usestone has no effect.
    if (teleport) args = std::to_string(xfxCheckValue(strMsg)) + "," + strMsg + (usestone ? ",1" : "");
    // With boAllSend the function name goes out as the whole text, and strMsg is left out of the
    // message.
    const std::string argPart = boAllSend ? std::string() : "(" + args + ")";
    msg->setString(strFunName + argPart);
    if (teleport) {
        MainPlayer& me = Game::mainPlayer();
        const int s = me.m_nState;
        if (s != enumCreature::STATE_STAND && s != enumCreature::STATE_BEATEN && s != enumCreature::STATE_HOLD) {
            // In any state other than standing, beaten or hold, the message is queued as one of
            // the player's next actions. Ownership passes to that queue and msg is null
            // afterwards, so the return must follow directly.
            me.m_nextAction.push_back(std::move(msg));
            return;
        }
        // Looks only at the parenthesised arguments, not at the function name in front of them; a
        // teleport whose arguments contain the name again is dropped unsent.
        if (argPart.find("xfxmove") != std::string::npos) {
            msg->Clear();
            return;
        }
    }
    msg->send();
    msg->Clear();
}

void LuaScript::sendReturnStr(const std::string& text)
{
    stQuestClientDataEncoder msg;
    msg.SetValue("dwClientType", 0u);
    // The text goes out as given, with no function name or parentheses added around it.
    msg.setString(text);
    msg.send();
    msg.Clear();
}

// ---------------------------------------------------------------- commands

void LuaScript::splitFields(std::string_view text, std::vector<std::string>& out)
{
    // Texts dropped from the end of the list keep their buffers here, so a
    // list that shrinks and grows again allocates nothing once warm.
    thread_local std::vector<std::string> spare;
    // Counts the fields written so far. There is one more field than there are backticks: "a`b`"
    // gives "a", "b" and "", and an empty text gives one empty field, which is why runVerb may
    // read f[0] without a check.
    size_t n = 0;
    size_t start = 0;
    while (true) {
        const size_t tick = text.find('`', start);
        const std::string_view part = text.substr(start, tick == std::string_view::npos ? std::string_view::npos : tick - start);
        if (n == out.size()) {
            if (spare.empty()) {
                out.emplace_back();
            } else {
                out.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        // Overwrites the old string in place to keep its buffer. The text being split must
        // therefore not point into the strings of out, or it would change while it is still being
        // read.
        out[n].assign(part);
        ++n;
        if (tick == std::string_view::npos) break;
        start = tick + 1;
    }
    while (out.size() > n) {
        spare.push_back(std::move(out.back()));
        out.pop_back();
    }
}

std::vector<std::string> LuaScript::splitFields(std::string_view text)
{
    std::vector<std::string> out;
    splitFields(text, out);
    return out;
}

bool LuaScript::script(const std::string& scriptstr)
{
    thread_local std::vector<std::string> reused;
    std::vector<std::string> local;
    // A command may run another (replay, hooks): only the outermost reuses the list.
    thread_local int depth = 0;
    // An inner command that split into the shared list would overwrite the fields its outer
    // command is still reading, so nested ones get a list of their own.
    std::vector<std::string>& fields = depth == 0 ? reused : local;
    ++depth;
    bool ok = false;
    try {
        splitFields(scriptstr, fields);
        ok = runVerb(scriptstr, fields);
    } catch (const std::exception& e) {
        reportCommandError(scriptstr, e.what());
        ok = false;
    } catch (...) {
        reportCommandError(scriptstr, "unknown error");
        ok = false;
    }
    // Reached after success and after either handler, as both swallow the exception. If the depth
    // stayed raised, every later command on this thread would count as nested and lose the reused
    // list.
    --depth;
    return ok;
}

void LuaScript::openOrAlert(const std::string& command)
{
    // A refusal (a notice, the shield's notice, a command held over a map
    // change) is the command's own answer; only an error while it runs
    // brings the alert.
    const unsigned errorsBefore = st().commandErrors;
    script(command);
    // Errors of commands that ran inside this one count as well, even where the outer command
    // itself returned true. A plain false without a reported error brings no alert.
    if (st().commandErrors != errorsBefore) {
        alertdialogmanager::setAlertDialog(nullptr, globalString("system", 213));
        if (control::instance) control::instance->setBGpanelVisible(false);
    }
}

bool LuaScript::runVerb(const std::string& text, const std::vector<std::string>& f)
{
    // The result is true for a verb that was handled, even if it had nothing to do, and false for
    // an unknown verb; opendialog, addcomtodialog and findnpc give their own result.
    const std::string& verb = f[0];
    if (verb.empty()) return true;
    if (verb == "opendialog") return openDialogCommand(text, f);
    if (verb == "luaOpenStaticDialog") {
        // The server-defined dialog; no modal cover.
        if (LuaDialog* d = LuaDialog::getme(field(f, 1), field(f, 2), field(f, 3))) d->setVisible(true);
        return true;
    }
    // Has to stand before the general class branch: the server-defined dialog is reached through
    // its own instance pointer, and nothing is created when there is none to close.
    if (verb == "luaclosedialog_plus" && field(f, 1) == "ui.lua.LuaDialog") {
        if (LuaDialog::instance) LuaDialog::instance->Close();
        control::getme().setBGpanelVisible(false);
        return true;
    }
    if (verb == "luaopendialog_plus" || verb == "luaclosedialog_plus") {
        // By the class's qualified name ("ui.mall.malldialog"); any other name does nothing.
        auto it = st().classes.find(field(f, 1));
        if (it != st().classes.end()) {
            // Caught here so that the cover still comes down below. The error is only logged and
            // does not count in commandErrors.
            try {
                if (verb == "luaopendialog_plus") {
                    if (auto d = it->second.second ? it->second.second() : nullptr) d->setVisible(true);
                } else if (auto d = VzUIManager::creategetmeDialog(it->second.first)) {
                    d->Close();
                }
            } catch (const std::exception& e) {
                platform::logWarn(kTag, verb + " " + field(f, 1) + ": " + e.what());
            }
        }
        control::getme().setBGpanelVisible(false);
        return true;
    }
    if (verb == "addcomtodialog") {
        bool ok = true;
        addcomtodialog(f, ok);
        return ok;
    }
    if (verb == "findnpc" || verb == "findnpc()") return findnpc(f);
    if (verb == "findpoint" || verb == "findpoint()") {
        findpoint(f);
        return true;
    }
    if (verb == "findapath") {
        // Hands on a fixed list of four fields, with missing ones as empty strings, so findpoint
        // gets the same shape however short the command was.
        findpoint({f[0], field(f, 1), field(f, 2), field(f, 3)});
        Game::mainPlayer().m_nGuajiTime = now();
        return true;
    }
    if (verb == "xfxreturn") {
        xfxreturn(text);
        return true;
    }
    if (verb == "walkto") {
        const std::string& xy = field(f, 1);
        const size_t comma = xy.find(',');
        if (comma == std::string::npos) return true;
        // Both halves are parsed from views of the same field: "12,34" walks to 12 and 34. A half
        // that is no number reads as 0.
        Game::mainPlayer().walkto(toInt(std::string_view(xy).substr(0, comma)), toInt(std::string_view(xy).substr(comma + 1)));
        return true;
    }
    if (verb == "closeAutoAttack") {
        Game::mainPlayer().m_nGuajiTime = now();
        return true;
    }
    if (verb == "delayautoAttack") {
        // Takes the time only while the stored value is zero or below, so repeating the command
        // does not push a running delay further out.
        if (Game* g = Game::getme(); g && g->delayautoatt <= 0) g->delayautoatt = static_cast<int32_t>(now());
        return true;
    }
    if (verb == "sendluapack") {
        std::string args;
        // Puts back the backticks that splitting removed: "sendluapack`F`a``b" calls F with
        // "a``b", empty fields included.
        for (size_t i = 2; i < f.size(); ++i) args += (i > 2 ? "`" : "") + f[i];
        sendLuaPack(field(f, 1), args);
        return true;
    }
    if (verb == "expcopy") {
        sendLuaPack("JingYanFuBen_DaKai");
        return true;
    }
    if (verb == "returnstr") {
        sendReturnStr(field(f, 1));
        return true;
    }
    if (verb == "openurl") {
        platform::openInBrowser(field(f, 1));
        return true;
    }
    if (verb == "runAS3") {
        runAS3(f);
        return true;
    }
    if (verb == "changePKMode") {
        // A missing first field reads as 0 and so binds; a missing second one binds mode 0.
        if (toInt(field(f, 1)) == 0) control::getme().bindingPkModel(toInt(field(f, 2)));
        else control::getme().unBindingPkModel();
        return true;
    }
    if (verb == "mapplaynum") {
        const std::string& count = field(f, 1);
        int n = 0;
        const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
        // Parsed strictly instead of with toInt, which would take "12x" as 12. Text that is not
        // wholly a number gives 0, while a real number of zero or less gives 30: "45" stores 45,
        // "0" stores 30, "x" stores 0.
        if (ec != std::errc() || end != count.data() + count.size() || count.empty()) gamemap::m_nAllpeopleNum = 0;
        else gamemap::m_nAllpeopleNum = n <= 0 ? 30 : n;
        return true;
    }
    if (verb == "guildwar") {
        const std::string& rank = field(f, 1);
        // Only the part before the first plus picks the list, and the dialog still gets the whole
        // field: "15+3" is passed on unchanged together with "0". Without a plus the whole field
        // is compared.
        const std::string head = rank.substr(0, rank.find('+'));
        if (auto d = make("ActRankInfoDialog")) {
            if (head == "15") d->OnScriptMsg({rank, "0"});
            else if (head == "16") d->OnScriptMsg({rank, "1"});
            d->setVisible(Brov_Main::ClientMapchangeComplete);
        }
        return true;
    }
    if (verb == "guildowner") {
        const int owner = toInt(field(f, 1));
        Game::mainPlayer().m_nGuildOwner = owner;
        // The castle guild's members gain (or lose) the castle mark on their tags.
        for (auto& [key, c] : CreatureManager::NowProcessPlayer)
            if (auto* p = dynamic_cast<Player*>(c.get()); p && p->m_nGuildID == owner) p->changeGuildName();
        return true;
    }
    // Verbs that are accepted and ignored. Listing them returns true and keeps them out of the
    // unknown-verb trace below.
    static const char* const kNothing[] = {"gettop",       "loopprice", "favorites",     "guildboss",
                                           "sp",           "buyitem",   "buymallitem",   "openworldmap",
                                           "userinternal", "controlnotice", "tipmsg",   "newdialog"};
    for (const char* v : kNothing)
        if (verb == v) return true;
    platform::logTrace(kTag, "unknown command verb: " + verb);
    return false;
}

bool LuaScript::openDialogCommand(const std::string& text, const std::vector<std::string>& f)
{
    // Held while the map changes, and behind older held ones until they are replayed.
    if (mustHold()) {
        // Keeps the full command text, not the fields, because the field list is reused by the
        // next command. The null callback marks the entry as a text command for Do_delayUIMsg.
        UIMsg_delayLst.push_back({text, nullptr});
        return false;
    }
    const std::string& name = field(f, 1);
    // Tests whether the step gave a value, not what the value is: a refusal holding false ends the
    // command here just as true would.
    if (const Step step = namedStep(name, f)) return *step;
    auto dialog = VzUIManager::creategetmeDialog(name);
    if (!dialog) {
        platform::logInfo(kTag, "找不到:[" + name + "]面板");
        return false;
    }
    dialog->OnMsgBefore(f);
    // After the message, a dialog that is neither shown nor loading is closed, so none lingers
    // hidden. One that a step created unshown, such as welcomedialog, must become visible or start
    // loading during OnMsgBefore to survive. The control panel is exempt.
    if (!dialog->visible() && !dialog->isloading() && name != "control") dialog->Close();
    return true;
}

// The second half keeps new messages behind older ones. Without the replaying_ exception a replay
// could not finish: with A and B held, A would be taken out, found to have B still waiting, and
// put back behind it, over and over.
bool LuaScript::mustHold() { return !Brov_Main::ClientMapchangeComplete || (!UIMsg_delayLst.empty() && !replaying_); }

void LuaScript::deliverUIMsg(std::function<void()> deliver)
{
    // An empty callback must not reach the queue, where a missing callback stands for a text
    // command.
    if (!deliver) return;
    if (mustHold()) {
        UIMsg_delayLst.push_back({std::string(), std::move(deliver)});
        return;
    }
    runDelivery(deliver);
}

void LuaScript::runDelivery(const std::function<void()>& deliver)
{
    // As with a command, an error ends only this message.
    try {
        deliver();
    } catch (const std::exception& e) {
        platform::logError(kTag, std::string("a dialog message failed: ") + e.what());
    }
}

// Meant to be called once the map change is complete. If it were still running, the first held
// text command for a dialog would be taken out and queued again behind the others, and the loop
// would stop with the order changed.
void LuaScript::Do_delayUIMsg()
{
    replaying_ = true;
    while (!UIMsg_delayLst.empty()) {
        // Moved out and removed before it runs, since running it may append to the queue; the
        // entry stays alive in this local until it is done.
        HeldUIMsg held = std::move(UIMsg_delayLst.front());
        UIMsg_delayLst.pop_front();
        if (held.deliver) runDelivery(held.deliver);
        else script(held.text);
        // A map change that starts during the replay holds the rest again.
        if (!Brov_Main::ClientMapchangeComplete) break;
    }
    replaying_ = false;
}

void LuaScript::runAS3(const std::vector<std::string>& f)
{
    const std::string& action = field(f, 1);
    const std::string& arg = field(f, 2);
    if (action == "loadstring" || action == "dotring") {
        if (arg.empty()) return;
        const std::string source = Base64::decode(arg);
        // A dialog's script sent in the message: the dialog's deadline, as
        // for one read from its file.
        ascript::DeadlineScope deadline(ascript::Limits::current().dialogDeadlineMs);
        // The deadline holds only while its scope object lives, so the script has to run inside
        // this block.
        if (action == "loadstring") Script::LoadFromString(source);
        else Script::execute(source);
        return;
    }
    if (action != "loadfile" && action != "dofile") return;
    // Checked before the path is built, as the name is appended to the script folder: "a.txt"
    // passes, while "..", "a/b" and an empty name are refused.
    if (!plainFileName(arg)) {
        platform::logWarn(kTag, "runAS3 " + action + ": file name refused (not a plain name)");
        return;
    }
    SystemUtil* su = SystemUtil::current();
    if (!su) return;
    const auto path = su->userStorageDirectory() / "assets" / "script" / arg;
    auto bytes = platform::readFile(path);
    if (!bytes) return;
    auto plain = BdfManager::decodeBDF(*bytes);
    if (!plain) return;
    // The file is unpacked first and its text then converted from GB2312 to UTF-8. Text sent with
    // loadstring or dotring skips both steps and is used as it comes out of Base64.
    const std::string source = platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
    // A script file is a dialog's script: it gets the dialog's longer
    // deadline, as a script sent in the message does.
    ascript::DeadlineScope deadline(ascript::Limits::current().dialogDeadlineMs);
    if (action == "loadfile") Script::LoadFromString(source);
    else Script::execute(source);
}

// Writes ok only on failure, so the caller has to set it to true beforehand.
void LuaScript::addcomtodialog(const std::vector<std::string>& f, bool& ok)
{
    auto dialog = VzUIManager::creategetmeDialog(field(f, 1));
    if (!dialog) {
        platform::logInfo(kTag, "找不到:[" + field(f, 1) + "]面板");
        ok = false;
        return;
    }
    auto& listened = st().tapListened;
    // Entries of destroyed dialogs are dropped first, which keeps the list no longer than the
    // number of living dialogs that had controls added.
    std::erase_if(listened, [](const std::weak_ptr<VzDialog>& w) { return w.expired(); });
    bool known = false;
    for (const auto& w : listened)
        if (w.lock() == dialog) known = true;
    // One listener per dialog serves all its added controls. Registering again with each added
    // control would send the call several times for one tap.
    if (!known) {
        listened.push_back(dialog);
        // The listener belongs to the dialog, so capturing a shared pointer would make the dialog
        // own itself and keep it from being destroyed.
        std::weak_ptr<VzDialog> weak = dialog;
        dialog->addEventListener(VzEvent::Triggered, [weak](platform::Event& e) {
            auto d = weak.lock();
            if (!d || d->m_nLuastr.empty()) return;
            auto* from = e.target();
            if (!dynamic_cast<VzButton*>(from) && !dynamic_cast<VzLabel*>(from)) return;
            // The call text is read at the time of the tap, so a change to m_nLuastr after
            // registration takes effect without a new listener.
            sendLuaPack(d->m_nLuastr);
        });
    }
    dialog->addComtoDialog(f);
}

// ---------------------------------------------------------------- set-up

void LuaScript::registerDialog(const std::string& name, DialogMaker maker) { st().makers[name] = std::move(maker); }

bool LuaScript::knownDialogName(const std::string& name)
{
    if (name.empty()) return false;
    // Step names count as known even without a dialog of that name, as "ui_treasure" only leads to
    // treasuredialog. A name added to namedStep must therefore be added to kStepNames too.
    if (std::find(std::begin(kStepNames), std::end(kStepNames), name) != std::end(kStepNames)) return true;
    return st().makers.count(name) > 0 || VzUIManager::creategetmeDialog(name) != nullptr;
}

LuaScript::DialogMaker LuaScript::dialogMaker(const std::string& name)
{
    auto it = st().makers.find(name);
    // An unknown name gives an empty function, which the caller has to test before calling.
    return it == st().makers.end() ? DialogMaker{} : it->second;
}

std::vector<std::string> LuaScript::registeredDialogNames()
{
    std::vector<std::string> names;
    for (const auto& [name, maker] : st().makers) names.push_back(name);
    return names;
}

void LuaScript::registerDialogClass(const std::string& qualifiedName, const std::string& name, DialogMaker maker)
{
    st().classes[qualifiedName] = {name, std::move(maker)};
}

void LuaScript::applySettings(const platform::Settings& settings)
{
    st().teleportSecret = settings.getString("script.teleportSecret");
    // Emptied first so that applying settings again replaces the ids instead of adding to them. If
    // the setting is no array the list stays empty, and entries that are not strings are skipped.
    st().gameCenterAppIds.clear();
    if (const auto ids = settings.get("script.gameCenterAppIds"); ids.is_array())
        for (const auto& id : ids)
            if (id.is_string()) st().gameCenterAppIds.push_back(id.get<std::string>());
}

void LuaScript::reset()
{
    // Held messages are dropped without being delivered. Dialogs and classes have to be registered
    // again after a reset, and the game centre ids return only with the next applySettings.
    UIMsg_delayLst.clear();
    st().makers.clear();
    st().classes.clear();
    st().tapListened.clear();
    st().gameCenterAppIds.clear();
    m_xfxmd5 = 0;
    flynpc.clear();
    isWaitingXfx_ = false;
    replaying_ = false;
}

} // namespace client
