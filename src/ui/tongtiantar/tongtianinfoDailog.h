#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// The tower's map side panel: floor name, time left, the start, floor-cleared
// and last-floor banners, the floor award and the kill text. Its exit
// button, the end of the time, the last floor cleared and a death on the
// tower map ask the server for the floor experience, which the reward
// dialog then offers at one of six multiples.
class tongtianinfoDailog : public VzDialog {
public:
    static inline std::shared_ptr<tongtianinfoDailog> instance;
    static tongtianinfoDailog& getme();
    ~tongtianinfoDailog() override;
    // The makers of the three tower dialogs and the HUD's calls on them.
    static void registerMaker();

    static constexpr int LAST_FLOOR_DELAY_MS = 2000, BANNER_MS = 3000;
    static constexpr size_t kMaxFields = 16;

    void setInfo(const std::vector<std::string>& arr);
    void onClickcanceltt();
    void leave();
    void toggle();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void dispose() override;

    std::vector<std::string> cur_info, m_exitInfo;
    double cur_starttime = -1, cur_recTime = -1;
    bool m_bIsTimeOut = false;
    bool m_bShow = true;
    bool ticking() const { return ticking_; }
    // 0 none, 1 start, 2 floor cleared, 3 last floor.
    int bannerShown();

private:
    void LoadokInit() override;
    void tick();
    void showBanner(int which, bool timed);
    bool ticking_ = false;
};

// The reward offered on leaving the tower: floors cleared, the experience,
// and six buttons that claim it once, twice, three, four, five or eight times.
class TongGetDialog : public VzDialog {
public:
    static inline std::shared_ptr<TongGetDialog> instance;
    static TongGetDialog& getme();
    ~TongGetDialog() override;

    static constexpr int TYPE_NONE = -1, TYPE_NORMAL = 0, TYPE_EXIT = 1, TYPE_TIME = 2;
    static constexpr int kTimes[6] = {1, 2, 3, 4, 5, 8};

    void setInfo(const std::string& num, const std::string& exp, int type);
    void choose(int choice); // 1 to 6
    void onClose() override;
    // The experience as the server's unsigned 32-bit value (not a number: 0).
    static uint32_t experience(const std::string& text);

    std::string m_sExp;
    int type() const { return type_; }

private:
    void LoadokInit() override;
    int type_ = TYPE_NONE;
};

} // namespace client
