#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Texture.h"

namespace client::platform {

// The largest picture decoded (a setting; 4096 x 4096 by default). Pictures
// come from the content server and the game's files: a header that claims
// more is refused before anything is decoded.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};
void setImageLimits(ImageLimits limits);
ImageLimits imageLimits();

// What a picture's header says, read without decoding it. Only the formats
// the assets use are known: PNG and JPEG. For a PNG the chunk list is walked
// too, so a chunk that claims more bytes than the data holds is refused here.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0, height = 0;
};
std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size, std::string* error = nullptr);

// Decodes a PNG or JPG into a Texture. A missing, unreadable, corrupt or
// oversized picture, or one of another format, gives nullptr, a log line and
// (when asked) an error text that names the source; never an exception.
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
