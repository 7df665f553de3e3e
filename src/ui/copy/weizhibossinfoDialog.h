#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class VzLabel;

// One boss of the respawn list: its name, the seconds until it is up (0 or
// less: up now) and the command that walks the player to it.
struct BossRespawnEntry {
    std::string boss; // the monster id the server gave
    std::string name;
    std::string road;
    int seconds = 0;
};

// A row of the respawn list. It counts its own seconds down at every tick of
// the list and asks for a fresh list when it shows its last second.
class weizhiBossinfocell : public VzPanel {
public:
    void build(VzComponent* tmpl);
    void setEntry(const BossRespawnEntry& entry);
    void tick();
    void onTap();
    int seconds() const { return seconds_; }
    const std::string& road() const { return road_; }
    std::string nameText() const;
    std::string timeText() const;
    uint32_t timeColour() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<weizhiBossinfocell>(); }

    // "01:02:05" for 3725 s; hours are not capped.
    static std::string clock(int64_t seconds);

private:
    void showTime();
    std::shared_ptr<VzLabel> name_, time_;
    std::string road_, boss_;
    int seconds_ = 0;
};

// The boss respawn list at the top right of boss maps: one row per boss of
// the server's list, counting down each second; a tap walks to the boss.
// The list slides up out of view and back, and shares its place with the
// HUD's activity icon area.
class weizhibossinfoDialog : public VzDialog {
public:
    static inline std::shared_ptr<weizhibossinfoDialog> instance;
    static weizhibossinfoDialog& getme();
    ~weizhibossinfoDialog() override;
    static void registerMaker();

    static constexpr const char* UPDATE_EVENT = "WZAD_UIEVENT_UPDATETIME";
    static constexpr int ROW_HEIGHT = 31, SLIDE_MS = 150;
    // List elements past this many are dropped (and logged).

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void dispose() override;
    void setIsShow(bool on);
    bool isShow();
    void toggle();
    // The per-frame step: one time comparison, and a tick once a second.
    void onFrame();
    static void requestList();
    // A row's last second asks for a fresh list, at most once a second for
    // the same boss: an answer that shows it at 1 s again asks no more.
    static void requestForBoss(const std::string& boss);
    static constexpr int kBossAskGapMs = 1000;
    // The entries of a list reply, sorted by seconds; elements without a
    // boss table row are dropped.
    static std::vector<BossRespawnEntry> entriesOf(const std::vector<std::string>& fields);

    bool expanded() const { return expanded_; }
    const std::vector<std::shared_ptr<weizhiBossinfocell>>& rows() const { return rows_; }

private:
    void LoadokInit() override;
    std::vector<std::shared_ptr<weizhiBossinfocell>> rows_;
    int64_t lastTick_ = 0;
    bool expanded_ = true;
};

} // namespace client
