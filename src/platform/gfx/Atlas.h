#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Texture.h"

namespace client::platform {

// One atlas page and its named regions. Every region is a Texture sharing the
// page's pixels; a trimmed region keeps its untrimmed size through its frame.
class Atlas {
public:
    Atlas(std::string name, std::shared_ptr<Texture> page);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& page() const { return page_; }

    // region: the rectangle on the page; frame: the trim frame (w == 0 when untrimmed).
    // A second region of the same name replaces the first.
    void add(const std::string& name, Texture::Rect region, Texture::Rect frame = {});

    // nullptr when the atlas has no region of that name.
    std::shared_ptr<Texture> texture(const std::string& name) const;
    // Names / textures beginning with prefix, in name order (frames of a movie clip).
    std::vector<std::string> names(const std::string& prefix = "") const;
    std::vector<std::shared_ptr<Texture>> textures(const std::string& prefix = "") const;
    size_t size() const { return regions_.size(); }

private:
    std::string name_;
    std::shared_ptr<Texture> page_;
    std::map<std::string, std::shared_ptr<Texture>> regions_;
};

} // namespace client::platform
