#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class Struct;
class VzDialog;
namespace platform {
class Settings;
}

// The text channel to the server's scripts. Out: script calls, a function
// name and one argument text (message 2330). In: script commands, one line
// of backtick-separated fields whose first field is the verb (message 2329);
// the client's own buttons, links and icon lines run their actions through
// the same commands. "opendialog" hands a payload to a dialog's OnScriptMsg.
//
// Static only; main thread only.
class LuaScript {
public:
    // ---- calls to the server's scripts

    // Sends "name(args)" (just "name" with noArgs) as a script call of client
    // type nType. "xfxmove" (the teleport request) gets the teleport check
    // value in front of its argument text and waits in the main player's
    // next-action queue while the player is busy.
    static void sendLuaPack(const std::string& strFunName, const std::string& strMsg = "", int nType = 1,
                            bool boAllSend = false, bool usestone = false);
    // A raw reply text (client type 0), sent at once as it stands.
    static void sendReturnStr(const std::string& text);

    // The key the teleport check value is computed with (0 until the world
    // handler sets it from the base abilities).
    static inline uint32_t m_xfxmd5 = 0;
    // The teleport check value of an argument text: the first four bytes
    // (big-endian) of MD5(secret + key in decimal + "," + text), where the
    // secret is the setting "script.teleportSecret" agreed with the server.
    static uint32_t xfxCheckValue(std::string_view argText);
    // The key for a player: CRC-32 of the player's 8-byte only id followed
    // by its level (4 bytes, little-endian). The world handler sets
    // m_xfxmd5 to it after a level-up and after the base values arrive.
    static uint32_t teleportKey(std::span<const uint8_t> onlyId, uint32_t level);

    // Argument values that are put into a call text. A value that would close
    // the call early or break its quoting (quotes, backslashes, parentheses)
    // is refused: the result is false and a line is logged.
    static bool isSafeCallValue(std::string_view value);

    // ---- commands from the server's scripts

    // Carries out one command; false for an unknown verb, a dialog message
    // that was held back or had no dialog, and an open-by-name command whose
    // dialog could not be built. A refusal that shows its own notice (the
    // top-up on the cross-server or a shielded map) is the command's answer:
    // true. An error inside a command ends only that command: it is logged
    // and reported (759), and the result is false.
    static bool script(const std::string& scriptstr);
    // A button's open-by-name command ("opendialog`ChongZhiDialog"): when
    // running it raises an error, the alert "system" 213 (once) and the modal
    // cover hidden, so no cover is left without its dialog.
    static void openOrAlert(const std::string& command);
    // Replays the dialog messages held during the map change, oldest first.
    static void Do_delayUIMsg();
    // A dialog message held back: the server's command text, or a message the
    // client hands a dialog as data (deliver set, the text empty).
    struct HeldUIMsg {
        std::string text;
        std::function<void()> deliver;
    };
    // Dialog messages that arrived while the map change was not complete.
    static inline std::deque<HeldUIMsg> UIMsg_delayLst;
    // A dialog message of the client's own, as data (never parsed as a
    // command): delivered at once, or held in order with the server's dialog
    // messages while the map changes.
    static void deliverUIMsg(std::function<void()> deliver);

    // The fields of a command: the text cut at every backtick (empty fields kept).
    static std::vector<std::string> splitFields(std::string_view text);
    // Cuts into a reused list (no allocation once the list and its texts have grown).
    static void splitFields(std::string_view text, std::vector<std::string>& out);

    // ---- walk-to and teleport

    // Walks to one of the NPCs of field 1; false when it started hang-up instead.
    static bool findnpc(const std::vector<std::string>& fields);
    // Walks to the cell (fields 2, 3) of one of the maps of field 1.
    static void findpoint(const std::vector<std::string>& fields);
    // The fly action: walks to an NPC within reach, else asks for a teleport.
    static void excuteScript(const std::string& str, bool isstone = false);
    // The same for a command built by the client from its fields: a field
    // holding a backtick (it would split the command anew) refuses the whole
    // command (false, logged).
    static bool excuteScript(const std::vector<std::string>& fields, bool isstone = false);
    // The server's answer to a teleport request: runs its walk command.
    static void xfxreturn(const std::string& text);
    // Asks the server to move the player to (map, x, y) and run the walk
    // command there ("xfxmove"); a command that would break the call's
    // quoting is refused.
    static void sendTeleport(const std::string& map, const std::string& x, const std::string& y,
                             const std::string& command, bool stone);
    static int getOptimalNpc(int mapid, const std::vector<std::string>& npcs);
    static int getOptimalNpcXFX(int mapid, const std::vector<std::string>& npcs);
    static int getOptimalpoint(int mapid, const std::vector<std::string>& maps);
    // The per-frame check of a teleport wait.
    static void xfxupdate();
    static bool IsWatingXFX() { return isWaitingXfx_; }
    // The walk command of the last teleport answer; the last fly command.
    static inline std::string xfxStr;
    static inline std::string flynpc;

    // ---- what other subsystems plug in

    // Makes (or finds) and returns the dialog of a name, through its class's
    // own accessor. A dialog this client does not have has none: opening it
    // logs that it is missing.
    using DialogMaker = std::function<std::shared_ptr<VzDialog>()>;
    static void registerDialog(const std::string& name, DialogMaker maker);
    // The maker registered under a name (empty when that dialog is not in this client).
    static DialogMaker dialogMaker(const std::string& name);
    // The names with a maker, in name order.
    static std::vector<std::string> registeredDialogNames();
    // A name "opendialog" can reach: a registered or built dialog, or one of
    // the names the channel gives steps of its own (such as "ui_treasure2").
    static bool knownDialogName(const std::string& name);
    // The same for "luaopendialog_plus": qualified class names ("ui.mall.malldialog").
    static void registerDialogClass(const std::string& qualifiedName, const std::string& name, DialogMaker maker);

    // Puts the channel into the script language's definition registry as
    // "LuaScript" (and "ui.lua.LuaScript"): script(command) and sendLuaPack(name, args).
    static void registerScriptBinding();
    // Reads "script.teleportSecret".
    static void applySettings(const platform::Settings& settings);
    // Empties the held messages, the registrations and the state (tests, new session).
    static void reset();

    static constexpr const char* kTag = "LuaScript";

private:
    static bool openDialogCommand(const std::string& text, const std::vector<std::string>& fields);
    static bool runVerb(const std::string& text, const std::vector<std::string>& fields);
    static void runAS3(const std::vector<std::string>& fields);
    static void addcomtodialog(const std::vector<std::string>& fields, bool& ok);
    static inline bool isWaitingXfx_ = false;
    static inline bool replaying_ = false;
    // A map change is running, or older messages wait: a dialog message waits too.
    static bool mustHold();
    static void runDelivery(const std::function<void()>& deliver);
};

} // namespace client
