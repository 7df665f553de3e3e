#pragma once
#include <memory>
#include <string>
#include <vector>

namespace client {

class VzComponent;
class VzPanel;
class VzTouchSheet;

// The second page of the HUD's task tabs: the ways to grow stronger, one row
// per guide entry from the player's level on, in ascending level order. A
// row's tap opens its growth dialog or walks to its NPC; nothing is sent of
// its own.
class StrongerGuidePanel {
public:
    struct Row {
        int lvl = 0;
        std::string tital, body, script;
    };

    // The page is a copy of `tmp`; `cellPanel` is the row template.
    StrongerGuidePanel(VzPanel& tmp, std::shared_ptr<VzPanel> cellPanel);
    void lvlChange(int lv);

    const std::shared_ptr<VzPanel>& view() const { return page_; }
    const std::vector<Row>& shown() const { return shown_; }
    const std::vector<std::shared_ptr<VzComponent>>& rows() const { return rowViews_; }
    // What a row's tap does with its action text.
    static void runAction(const std::string& script);

    static constexpr float kRowStep = 100;

    // The HUD's guide (its quest tabs hold it); none before the HUD is built.
    static std::shared_ptr<StrongerGuidePanel> current() { return current_.lock(); }
    static void setCurrent(const std::shared_ptr<StrongerGuidePanel>& g) { current_ = g; }

private:
    static inline std::weak_ptr<StrongerGuidePanel> current_;
    std::shared_ptr<VzPanel> page_;
    std::shared_ptr<VzPanel> cell_;
    std::shared_ptr<VzTouchSheet> sheet_;
    std::vector<Row> all_;
    std::vector<Row> shown_;
    std::vector<std::shared_ptr<VzComponent>> rowViews_;
};

} // namespace client
