#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "StructDefines/stTalkstruct.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client {

// A monster's speech bubble: shown for 5000 ms with one line of its chatter
// row, then closed; the same monster talks again only after the row's interval.
class monstertalkpanel : public platform::Sprite {
public:
    static constexpr int kShowMs = 5000;

    explicit monstertalkpanel(int interval);
    ~monstertalkpanel() override;

    int m_nInterval = 0;
    uint32_t m_nTimeCount = 0;
    int m_nMonsterID = 0;
    std::shared_ptr<platform::TextField> m_cLabel;
    std::shared_ptr<platform::Image> m_Image;

    // A line of the row: any of its lines (the last one included); none
    // without lines.
    static std::string getTalkstr(const stTalkstruct& row);

    void starttalk(const std::string& talkstr, int monID);
    void onClose();
    // At least the interval has passed since the last start or close.
    bool isRunning() const;
    void Clear();
    float width() const override { return 118; }
    float height() const override { return 84; }

private:
    bool talking_ = false;
};

} // namespace client
