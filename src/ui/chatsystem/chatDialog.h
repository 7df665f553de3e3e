#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "component/VzDialog.h"
#include "ui/chatsystem/ChatLines.h"

namespace client {

class chatMessage;
class VzListBox;

// The chat window (layout "chat"): six tabs (all, near, world, guild, team,
// private) over their lists, the input line and its send button, the private
// target line, the name menu of a line's sender, the hold-to-talk voice row
// and the voice auto-play. Built once and kept; closing only slides it out.
// Every line shown anywhere enters through AddChat.
class chatDialog : public VzDialog {
public:
    static inline std::shared_ptr<chatDialog> instance;
    static chatDialog& getme();
    static void registerMaker();

    // ---- lines
    // A line's text is markup (a local post, a server line) or a voice message.
    static void AddChat(int type, const std::string& sender, const std::string& msg, const std::string& target = "");
    // A line read already where it came in (the world handler's chat lines).
    static void AddChat(const chat::Record& line);
    // Empties the histories (the slots stay), the lists and the HUD ticker.
    void clear();
    // Back to server selection: the lists emptied, the history slots dropped.
    void clearAllRecords();
    // Refills every list that exists from the histories.
    void refresh();
    // Forwards a line to the HUD ticker.
    static void sendcontrol(const chat::Record& r);
    void msgtoEnd();

    // ---- sending
    // False when the line could not go out (it stays in the input).
    static bool SendChat(const std::string& str);
    // A recorded voice: sent on the channel its recording started with (the
    // sending channel for a recording started on the all tab).
    static void sendVoice(const std::string& text, int channel);
    static void setPrivateChat(const std::string& targetname, VzDialog* closeDialog = nullptr);
    void Opencheck(const std::string& name);
    // What a tap on a name-menu button does.
    void onNameMenu(int button);
    void selectTab(int index);
    void onSend();

    // ---- voice
    static void stopAudio();
    void AddAutoPlayAudio(const std::string& address, int type);
    // One firing of the 1000 ms auto-play timer.
    void autoPlayTick();
    // The hold-to-talk button's touches: 0 press, 1 move (stage point), 2 release, 3 hover.
    void recordTouch(int phase, float stageX = 0, float stageY = 0);
    int recordState() const { return nstatus; }
    const chat::AutoPlay& queues() const { return autoplay_; }

    std::shared_ptr<VzListBox> listOf(int tab);
    const std::string& nameMenuPlayer() const { return m_strTargetName; }

    void setVisible(bool v) override;
    void onClose() override;
    void dispose() override;

    static inline int m_nNowType = chat::NEAR;
    static inline int m_nTempType = 0;
    static inline std::string privateName;
    static inline chat::Histories msgs;
    static inline std::weak_ptr<chatMessage> nowAudioPanel;
    static inline bool isPlayingAudio = false;

    static constexpr int64_t kAutoPlayMs = 1000;
    static constexpr size_t kMaxTyped = 60;

protected:
    void LoadokInit() override;
    void addtexture() override;

private:
    static void setSendType(int type) {
        if (type != 0) m_nTempType = type;
    }
    void liveAdd(const chat::Record& r);
    void addRow(VzListBox& list, const chat::Record& r, int limit, bool scroll);
    void showPrivateLine();
    void pageBuilt(const std::shared_ptr<VzComponent>& page);
    void endRecording(bool cancel);
    void stopCountdown();
    void sliceBubbleRegions();

    std::string m_strTargetName;
    int nstatus = 0;
    float pressX_ = 0, pressY_ = 0;
    chat::AutoPlay autoplay_;
    uint64_t autoTimer_ = 0, countdownTimer_ = 0;
    int countdownFired_ = 0;
};

} // namespace client
