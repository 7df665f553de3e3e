#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

class VzButton;
class VzEdit;

// The game-master panel: each action turns its fields into a command line
// beginning with "@" and sends it as a chat message (type 0), its fields as
// typed. Opening it grants nothing: the server decides whether it obeys a
// line.
class GMDialog : public VzDialog {
public:
    static inline std::shared_ptr<GMDialog> instance;
    static GMDialog& getme();

    static constexpr size_t kMaxLine = 60;
    // Invincibility as last requested; lasts for the run, not the panel.
    static inline bool invincible = false;

    // Sends one line; false (with its notice) when it is empty or too long.
    static bool sendMsg(const std::string& line);
    // The one-hit-kill rate text a field's text gives: "0" for no positive
    // number, at most "100".
    static std::string rateText(const std::string& field);

    void action(int button);
    int moneyKind() const { return moneyBox_; }
    const std::shared_ptr<VzEdit>& freeLine() const { return freeLine_; }
    const std::shared_ptr<VzButton>& freeSend() const { return freeSend_; }
    void sendFreeLine();
    void onClose() override;

private:
    void LoadokInit() override;
    std::string field(int id) const;
    void clear(std::initializer_list<int> ids);
    void selectMoney(int box);

    int moneyBox_ = 87;
    std::shared_ptr<VzEdit> freeLine_;
    std::shared_ptr<VzButton> freeSend_;
};

} // namespace client
