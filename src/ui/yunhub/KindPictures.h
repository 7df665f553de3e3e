#pragma once
// The pictures an event hub loads for its kinds. A picture the asset
// manager does not hold yet is loaded and its name remembered under the
// kind; the hub removes the remembered textures again when the kind leaves
// its list or the hub is destroyed. A picture that was held already is used
// at once and left to whoever loaded it. Every hub holds one of these,
// whatever its frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace client {

namespace platform {
class Image;
}

namespace yunhub {

class KindPictures {
public:
    // Files: "assets/icon/picture/<name>.jpg"; atlases:
    // "assets/icon/yunActOp/<name>.vmpk" holding a texture of the same name.
    enum class Source { Files, Atlases };

    // `owner` names the hub in the log.
    KindPictures(std::string owner, Source source);
    KindPictures(const KindPictures&) = delete;
    KindPictures& operator=(const KindPictures&) = delete;

    // The picture `name` into `image`, remembered under `kind` when it had
    // to be loaded. When the load completes, `wanted` (when given) says
    // whether the image still takes it (a frame picture shared by the kinds).
    void load(const std::string& name, const std::string& kind, const std::shared_ptr<platform::Image>& image,
              std::function<bool()> wanted = nullptr);
    // The picture names loaded for a kind.
    std::vector<std::string> loaded(const std::string& kind) const;
    // The kind's remembered textures leave the asset manager (and the images
    // that show them).
    void remove(const std::string& kind);
    // The hub is destroyed: every remembered texture is removed, and a
    // picture still loading is removed when it arrives.
    void close();

private:
    struct Loaded {
        std::vector<std::string> names;
        std::vector<std::weak_ptr<platform::Image>> images;
    };
    std::string owner_;
    Source source_;
    std::map<std::string, Loaded> loaded_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace yunhub
} // namespace client
