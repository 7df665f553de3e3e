/*
 * Lays four quads around a hole and returns the one container that holds them. Every entry point
 * goes through mask(), so the quads exist before use, and a new layout moves the same ones for
 * whoever still shows them.
 */
#include "ui/guideCavens.h"

#include "core/Brov_Main.h"

namespace client {

namespace {

struct Mask {
    std::shared_ptr<platform::Sprite> box;
    std::array<std::shared_ptr<platform::Quad>, 4> q;
};

Mask& mask()
{
    static Mask m;
    if (!m.box) {
        m.box = platform::Sprite::create();
        m.box->setAlpha(0.3f);
        for (auto& r : m.q) {
            r = platform::Quad::create(1, 1, 0xFF000000);
            m.box->addChild(r);
        }
    }
    return m;
}

} // namespace

std::shared_ptr<platform::Sprite> guideCavens::getCavens(float fx, float fy, float fw, float fh)
{
    const float x = float(int(fx)), y = float(int(fy)), w = float(int(fw)), h = float(int(fh));
    const float W = float(Brov_Main::StageWidth > 0 ? Brov_Main::StageWidth : 1366);
    const float H = float(Brov_Main::StageHeight > 0 ? Brov_Main::StageHeight : 768);
    Mask& m = mask();
    // On a 1366x768 stage a hole of (100, 50, 200, 80) gives (0, 0, 1366, 50), (0, 50, 100, 718),
    // (300, 50, 1066, 718) and (100, 130, 200, 638).
    const float rects[4][4] = {{0, 0, W, y}, {0, y, x, H - y}, {x + w, y, W - x - w, H - y}, {x, y + h, w, H - y - h}};
    for (int i = 0; i < 4; ++i) {
        auto& q = m.q[size_t(i)];
        q->setScale(1);
        q->setPosition(rects[i][0], rects[i][1]);
        // A hole reaching past the stage edge makes a width or height negative; it becomes zero.
        q->setSize(std::max(0.f, rects[i][2]), std::max(0.f, rects[i][3]));
    }
    return m.box;
}

const std::array<std::shared_ptr<platform::Quad>, 4>& guideCavens::pieces() { return mask().q; }

void guideCavens::reset()
{
    Mask& m = mask();
    // Only detaches the container: the static keeps it for the next getCavens.
    m.box->removeFromParent();
}

} // namespace client
