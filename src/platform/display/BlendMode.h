#pragma once

namespace client::platform {

// How an object is blended onto what lies below. Auto takes the parent's mode.
enum class BlendMode { Auto, Normal, Add };

} // namespace client::platform
