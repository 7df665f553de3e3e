#pragma once
#include <array>
#include <functional>
#include <string>

#include "component/VzPanel.h"
#include "network/StructBase.h"

namespace client {

class stSingleGuildinfo;

// One guild of the no-guild dialog's list, cloned from the layout's row
// template: level, name, leader and member count, and one button that
// applies to the guild or withdraws the application.
class guildinfo2cell : public VzPanel {
public:
    static constexpr const char* UIEVENT_HSACIENSWASIdes = "UIEVENT_HSACIENSWASIdes";
    static constexpr const char* UIEVENT_HSACIENSWASI = "UIEVENT_HSACIENSWASI";

    void setinfo(stSingleGuildinfo& record);
    // Level, name, first leader (without server tags) and member count of a
    // guild into four labels of a row.
    static void showGuild(VzComponent& row, stSingleGuildinfo& record, std::array<int, 4> ids);
    void resetInfo();
    bool isEmpty() const { return cur_name.empty(); }
    void setSelected(bool on);
    bool selected() const { return selected_; }
    // Listens to the list panel's two mark events.
    void addlistener(VzComponent& list);
    // Applying mode ("申 请") or, for the guild shown, withdrawing ("已申请").
    void markApplying();
    void markWithdrawing(const std::string& guild);
    void onButton();

    std::string cur_name;
    // The guild's name as received: what applications carry back.
    Bytes wireName;
    bool isshenqing = true;
    std::function<void(const Bytes&)> handle1, handle2;

private:
    bool selected_ = false;
};

} // namespace client
