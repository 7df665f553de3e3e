/*
 * Carries out the "@" commands typed into the chat input on the client itself. run compares the
 * whole text with a fixed set of commands and tells its caller whether the text was used up; the
 * work is handed to the engine, the dialogs or the diagnostics functions. "@fix" goes through
 * runFix, which feeds the lines of a text file to the script handler. The two switches at the top
 * are shared by the whole process: run flips them and reset turns them off.
 */
#include "ui/chatsystem/ChatCommands.h"

#include "core/Game.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/StatsDisplay.h"
#include "engine/SystemUtil.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"
#include "ui/chatsystem/ChatDiagnostics.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace client::chatcmd {

namespace {

constexpr const char* kTag = "chat";
bool testLog = false;
bool chargeTest = false;

void post(const std::string& text) { chatDialog::AddChat(3, "", text); }

// With neither source there the path is empty, and runFix then looks for "chat.txt" relative to
// the working directory.
std::filesystem::path applicationFolder()
{
    if (auto* s = SystemUtil::current()) return s->applicationDirectory();
    if (auto* a = AssetManager::current()) return a->services().applicationDir;
    return {};
}

} // namespace

std::vector<std::string> fixLines(std::string_view gb2312)
{
    std::vector<std::string> out;
    const std::string text = platform::gb2312ToUtf8(gb2312);
    size_t from = 0;
    // The <= makes an empty text still give one empty line. "a\r\nb\n" is cut into "a", "b" and an
    // empty rest, which the check after the loop drops.
    while (from <= text.size() && out.size() < kMaxFixLines) {
        const size_t at = text.find('\n', from);
        std::string line = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Drops just the empty piece behind a final line feed; blank lines within the text stay and
    // count towards the limit.
    if (!out.empty() && out.back().empty() && !text.empty() && text.back() == '\n') out.pop_back();
    return out;
}

void runFix(const std::filesystem::path& applicationDir)
{
    const auto bytes = platform::readFile(applicationDir / "chat.txt");
    // A file that cannot be read ends the command quietly.
    if (!bytes) return;
    // Each line is a script command like the server's: the channel's own
    // rules take what it does not know or refuses.
    for (const std::string& line : fixLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
        LuaScript::script(line);
}

bool testLogOn() { return testLog; }
bool chargeTestOn() { return chargeTest; }
void reset()
{
    testLog = false;
    chargeTest = false;
    // Also stops the timer that moves the test players.
    resetTestPlayers();
}

bool run(const std::string& text, bool testBuild)
{
    if (text.empty() || text[0] != '@') return false;
    if (text == "@gc") {
        Game::gc();
    } else if (text == "@test") {
        // The page is set only if the dialog could be shown.
        if (hud::showDialog("bossChallengeDialog")) hud::callDialog("bossChallengeDialog.setprivatepage", {});
    } else if (text == "@fps") {
        StatsDisplay::toggle();
    } else if (text == "@fix") {
        runFix(applicationFolder());
    } else if (text == "@log") {
        testLog = !testLog;
        if (auto* s = SystemUtil::current()) s->openTestLog = testLog;
        post(testLog ? "测试日志开启" : "测试日志关闭");
    } else if (text == "@chargetest") {
        // Without a SystemUtil the platform counts as not Android, so the sandbox notice is posted
        // and the switch stays as it was.
        const bool android = SystemUtil::current() && SystemUtil::current()->isAndroid();
        if (!android) {
            post("IOS请使用沙箱账号测试");
            return true;
        }
        // The test mode exists in debug builds only.
        if (!testBuild) return true;
        chargeTest = !chargeTest;
#if defined(CLIENT_TEST_CHARGE)
        // Compiled in only with CLIENT_TEST_CHARGE; elsewhere a caller that passes testBuild as
        // true flips the local switch alone.
        ChongZhiDialog::chargetest = chargeTest;
#endif
        post(chargeTest ? "测试充值模式开启:每次只充1元" : "测试充值模式关闭");
    } else if (text == "@clearchat") {
        chatDialog::getme().clear();
    } else if (text == "@ping") {
        if (control::instance) control::instance->pingshow();
    } else if (text == "@packmsg") {
        // Nothing to do, and nothing to send.
    } else if (text == "@childcount") {
        const StageEngine* engine = StageEngine::current();
        post("所有精灵数:" + std::to_string(engine ? engine->getAllChildCount() : 0));
    } else if (text == "@testplayer") {
        placeTestPlayers();
    } else if (text == "@checkui") {
        checkUi();
    } else {
        // An unknown "@" text is reported as not handled, so the caller can still treat it as
        // chat.
        return false;
    }
    platform::logInfo(kTag, "local command " + text);
    return true;
}

} // namespace client::chatcmd
