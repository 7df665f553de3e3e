#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace client {

class VzLabel;

// The guide arrow: a picture that points with its tip, a caption on it and
// a pulsing glow over it; it bobs one unit every third frame while it has a
// parent. One shared arrow; Close drops it, so the next Instance is new.
class guildPluge : public platform::Sprite {
public:
    static constexpr const char* DEGREE_TOP = "top";
    static constexpr const char* DEGREE_BOTTOM = "bottom";
    static constexpr const char* DEGREE_LEFT = "left";
    static constexpr const char* DEGREE_RIGHT = "right";
    // The atlas of the arrow's pictures.
    static constexpr const char* ATLAS = "ui_guider_addTex";

    guildPluge();
    ~guildPluge() override;
    static guildPluge& Instance();
    static bool exists() { return bool(self_); }
    static void reset();

    const std::string& Degree() const { return degree_; }
    void setDegree(const std::string& d);
    void setText(const std::string& text);
    const std::string& text() const { return caption_; }
    void setLocal(int w, int h, int gx = 0, int gy = 0);
    void setPoint(int px, int py, int x, int y, int w, int h);
    void show();
    void Close();
    // One display frame of bobbing.
    void step();

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    std::optional<Rect> visibleRect;
    // Where it was placed (bobbing moves around it).
    float baseX() const { return baseX_; }
    float baseY() const { return baseY_; }
    int moveCount() const { return moves_; }
    const std::shared_ptr<platform::Image>& glow() const { return mv_; }
    const std::shared_ptr<platform::Image>& picture() const { return bg_; }

private:
    void applyTextures();
    static inline std::shared_ptr<guildPluge> self_;
    std::string degree_ = DEGREE_RIGHT;
    std::string caption_;
    std::shared_ptr<platform::Image> bg_, mv_;
    std::shared_ptr<VzLabel> txt_;
    int countdown_ = 2;
    bool outward_ = true;
    int moves_ = 0;
    float baseX_ = 0, baseY_ = 0;
    bool bobbing_ = false;
    bool loading_ = false, loadTried_ = false;
};

} // namespace client
