#pragma once
#include <memory>
#include <string>

#include "component/VzPanel.h"

namespace client {

class VzLabel;

// One row of the HUD's chat ticker: the line's markup on label 414 (word
// wrap, top left, size 19), the row 28, 52 or 76 high for one, two or three
// text lines; an empty line hides the row.
class chatControlPanel : public VzPanel {
public:
    chatControlPanel() = default;
    void setword(const std::string& text);
    void setItemID(int id) { m_itemId = id; }
    int itemID() const { return m_itemId; }
    std::shared_ptr<VzLabel> label();
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<chatControlPanel>(); }

private:
    std::shared_ptr<VzLabel> label_;
    int m_itemId = 0;
};

} // namespace client
