#pragma once

namespace client::platform {

// How a scaled texture is sampled. Multi-piece frames use None so that the
// seams between pieces stay invisible.
enum class TextureSmoothing { None, Bilinear };

} // namespace client::platform
