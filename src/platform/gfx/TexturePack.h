#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/gfx/Atlas.h"

namespace client::platform {

// A texture pack (".vmpk", docs/formats.md): atlas pages, each an Atlas named
// by its page name, with the regions that lie on it. A pack that does not
// parse completely is refused as a whole: nullptr, a log line and an error
// naming the file and what was wrong.
class TexturePack {
public:
    static std::shared_ptr<TexturePack> load(const std::filesystem::path& path, std::string* error = nullptr);
    // source names the pack in messages.
    static std::shared_ptr<TexturePack> parse(const uint8_t* data, size_t size, const std::string& source,
                                              std::string* error = nullptr);
    static std::shared_ptr<TexturePack> parse(const Bytes& bytes, const std::string& source, std::string* error = nullptr) {
        return parse(bytes.data(), bytes.size(), source, error);
    }

    const std::string& source() const { return source_; }
    const std::vector<std::shared_ptr<Atlas>>& atlases() const { return atlases_; }
    // nullptr when absent.
    std::shared_ptr<Atlas> atlas(const std::string& name) const;
    // A region of any page, looked up in page order.
    std::shared_ptr<Texture> texture(const std::string& name) const;

private:
    std::string source_;
    std::vector<std::shared_ptr<Atlas>> atlases_;
};

} // namespace client::platform
