/*
 * Keeps the named regions of one page in a sorted map, so that a prefix query is one contiguous
 * walk. Each added region is built over the page's pixel data.
 */
#include "platform/gfx/Atlas.h"

namespace client::platform {

Atlas::Atlas(std::string name, std::shared_ptr<Texture> page) : name_(std::move(name)), page_(std::move(page)) {}

void Atlas::add(const std::string& name, Texture::Rect region, Texture::Rect frame) {
    regions_[name] = std::make_shared<Texture>(page_->data(), page_->pageWidth(), page_->pageHeight(), region, frame, name);
}

std::shared_ptr<Texture> Atlas::texture(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::string> Atlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    // Names sharing a prefix are adjacent, so the first mismatch ends the walk. An empty prefix
    // matches all; "a10" comes before "a2".
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}

std::vector<std::shared_ptr<Texture>> Atlas::textures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->second);
    return out;
}

} // namespace client::platform
