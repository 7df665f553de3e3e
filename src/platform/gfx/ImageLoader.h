#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Texture.h"

namespace client::platform {

// Decodes a PNG or JPG into a Texture. A missing, unreadable or corrupt
// picture gives nullptr, a log line and (when asked) an error text that names
// the source; never an exception.
// `source` names the picture in messages (a file path, or "pack.vmpk:page").
std::shared_ptr<Texture> decodeImage(const uint8_t* data, size_t size, const std::string& name,
                                     const std::string& source, std::string* error = nullptr);
inline std::shared_ptr<Texture> decodeImage(const Bytes& bytes, const std::string& name,
                                            const std::string& source, std::string* error = nullptr) {
    return decodeImage(bytes.data(), bytes.size(), name, source, error);
}
// The texture is named by the file name without its extension ("logo" from "logo.png").
std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace client::platform
