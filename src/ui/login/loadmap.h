#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

// The map-loading screen (layout "loginmap", on the top layer): the bar, the
// percentage text, one tip for the whole run, and the runner along the bar's
// end. It lives for the whole run.
class loadmap : public VzDialog {
public:
    static constexpr int FRAME_MAX = 11;
    static constexpr int RUNNER_MS = 30;
    static constexpr const char* RUNNER_ATLAS = "ui_control_addtex";

    static inline std::shared_ptr<loadmap> instance;
    static loadmap& getme();
    // The tip chosen for the run (-1 until the first build).
    static inline int tipIndex = -1;

    void LoadokInit() override;
    void startloading();
    void stoploading();
    void setText(const std::string& text) { _headstr = text; }
    void setMaxValue(double n);
    void setValue(double n, const std::string& text = "");
    void setVisible(bool v) override;

    int value() const { return _value; }
    double maxValue() const { return _maxValue; }
    std::string progressText() const;
    std::string tipText() const;
    int runnerFrame() const { return frame_; }
    float runnerX() const;
    ~loadmap() override;

private:
    void startRunner();
    void runRunner();
    void stopRunner();
    double _maxValue = 100;
    int _value = 0;
    std::string _headstr;
    int frame_ = 1;
    uint64_t timer_ = 0;
    int runs_ = 0; // counts starts and stops: a load that completes after a stop starts nothing
    bool built_ = false;
};

} // namespace client
