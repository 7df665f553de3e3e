// Arbitrary bytes as a downloaded page for the desktop's page view: the
// markup it makes is bounded and the reader never reads past the page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PageWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string markup = client::platform::PageWebView::pageMarkup(page);
    // Each byte of the page gives at most a few of markup (a tag becomes
    // a line break or a style, a ">" its entity).
    if (markup.size() > 16 * (page.size() + 1)) __builtin_trap();
    return 0;
}
