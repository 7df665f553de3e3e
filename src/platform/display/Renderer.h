#pragma once

namespace client::platform {

class Stage;

// Draws the display tree; the backends implement it. Logic never asks the
// renderer anything: it is handed the stage once a frame, last.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Stage& stage) = 0;
};

} // namespace client::platform
