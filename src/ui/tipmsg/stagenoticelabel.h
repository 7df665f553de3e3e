#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

class VzLabel;

// The floating centre notice: a picture and a text that fade in and out while
// rising 1.5 pixels every 100 ms for 4 seconds, on the overlay root. Only one
// exists; a new text starts the whole run again.
class stagenoticelabel : public VzDialog {
public:
    static constexpr int kWidth = 346;
    static constexpr int kHeight = 33;
    static constexpr int kTop = 190;
    static constexpr int kTicks = 40;

    stagenoticelabel();
    ~stagenoticelabel() override;
    static std::shared_ptr<stagenoticelabel> instance;
    static stagenoticelabel& getMe();
    static void resetForTest();

    // Shows the text as the centre notice at once, without the repeat rule.
    void setValue(const std::string& s);
    // The text with every zone tag "[<digits>区]" removed.
    static std::string stripZoneTags(const std::string& s);

    double m_nAlpha = 0;
    const std::shared_ptr<platform::Image>& picture() const { return m_cImage; }
    const std::shared_ptr<VzLabel>& label() const { return m_cText; }
    bool running() const;

private:
    void onTick(int count);
    std::shared_ptr<platform::Image> m_cImage;
    std::shared_ptr<VzLabel> m_cText;
};

} // namespace client
