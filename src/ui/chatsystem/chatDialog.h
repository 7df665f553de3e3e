#pragma once
#include <map>
#include <memory>
#include <string>

#include "ui/StandInDialog.h"

namespace client {

// The chat dialog (the real one comes with the chat subsystem). Its input
// field is edit 30, its send button button 3, its close button button 1.
class chatDialog : public StandInDialog {
public:
    chatDialog();
    static inline std::shared_ptr<chatDialog> instance;
    static chatDialog& getme() { return getmeOf(instance); }

    struct Edit {
        std::string text;
        bool focused = false;
        void makeFocus() { focused = true; }
        void loseFocus() { focused = false; }
    };
    Edit* getEdit(int id) { return id == 30 ? &input_ : nullptr; }
    StandInControl* getButton(int id);

    void SendChat(const std::string& text);
    void stopAudio() { StandInCalls::note("chatDialog.stopAudio"); }
    // A voice message is playing (automatic playback waits while it is set).
    static inline bool isPlayingAudio = false;
    // A line in the histories; type 3 is a system line. The text is markup
    // (the world handler has escaped a player's words); every line but a
    // centre notice (type 14) also goes onto the HUD's ticker, the sender escaped.
    static void AddChat(int type, const std::string& sender, const std::string& text, const std::string& target);
    // The ticker line of a chat line.
    static std::string tickerLine(int type, const std::string& sender, const std::string& text);
    void clearAllRecords() { StandInCalls::note("chatDialog.clearAllRecords"); }

    // The lines sent so far.
    std::vector<std::string> sent;

private:
    Edit input_;
    std::map<int, StandInControl> buttons_;
};

} // namespace client
