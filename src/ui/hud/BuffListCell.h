#pragma once
#include <cstdint>
#include <string>

#include "component/VzPanel.h"

namespace client {

class BdfRow;
class VzLabel;

// A row of the HUD's buff list, cloned from the row template: the buff's
// name (394), its description (395) and its time (396), which either counts
// down from the buff's seconds or shows a count.
class BuffListCell : public VzPanel {
public:
    ~BuffListCell() override;
    // The drug-buff row's fields that the row shows.
    struct Row {
        std::string buffname, bufftips;
        int showtype = 0;
        static Row of(const BdfRow& r);
    };
    // Made from the template: the labels aligned and sized.
    void init();
    void setInfo(const Row& row, int64_t seconds, int residue);
    void dispose() override;
    // One countdown frame (the per-frame listener calls it).
    void tick();
    bool counting() const { return counting_; }
    std::string timeText() const;

private:
    void placeTime();
    void stop();
    int64_t seconds_ = 0, start_ = 0;
    bool counting_ = false;
};

} // namespace client
