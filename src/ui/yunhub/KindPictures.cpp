/*
 * Loads hub pictures through the asset manager and later takes out the ones it had to load. load
 * shows a texture at once if it is held; otherwise it queues the file, and the completion records
 * the name and image under the kind before showing it. remove undoes one kind's record, and close
 * does so for all of them. Completions hold a weak reference to the alive_ token and touch the
 * object's members only while that token exists.
 */
#include "ui/yunhub/KindPictures.h"

#include <algorithm>

#include "engine/AssetManager.h"
#include "platform/Log.h"
#include "platform/display/Image.h"
#include "platform/gfx/Atlas.h"

namespace client::yunhub {

namespace {

// A picture name of a hub table becomes part of a path: a plain name only.
bool plainName(const std::string& n)
{
    // Names such as "a/b", ".." or "c:x" are refused, because load puts the name between a fixed
    // folder and an extension.
    if (n.empty() || n.find("..") != std::string::npos) return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

std::shared_ptr<platform::Texture> held(AssetManager& am, KindPictures::Source source, const std::string& name)
{
    if (source == KindPictures::Source::Atlases) {
        auto atlas = am.getTextureAtlas(name);
        return atlas ? atlas->texture(name) : nullptr;
    }
    return am.getTexture(name);
}

void drop(AssetManager& am, KindPictures::Source source, const std::string& name)
{
    if (source == KindPictures::Source::Atlases) {
        if (am.getTextureAtlas(name)) am.removeTextureAtlas(name, true);
    } else if (am.getTexture(name)) {
        am.removeTexture(name, true);
    }
}

} // namespace

KindPictures::KindPictures(std::string owner, Source source) : owner_(std::move(owner)), source_(source) {}

void KindPictures::load(const std::string& name, const std::string& kind, const std::shared_ptr<platform::Image>& image,
                        std::function<bool()> wanted)
{
    // close resets alive_, so nothing new is queued after it.
    if (name.empty() || !alive_) return;
    if (!plainName(name)) {
        platform::logWarn(owner_, "kind " + kind + ": picture name \"" + name + "\" is not a plain name; not loaded");
        return;
    }
    AssetManager* am = AssetManager::current();
    if (!am) return;
    // A pending load does not keep the image alive; if the image has gone by then, show does
    // nothing.
    std::weak_ptr<platform::Image> target = image;
    auto show = [target](const std::shared_ptr<platform::Texture>& t) {
        auto img = target.lock();
        if (!img || !t) return;
        img->setTexture(t);
        img->readjustSize();
    };
    // Copied because the completion needs it even when this object is gone.
    const Source source = source_;
    // A texture that was already held is not recorded, so remove will not take it from its loader.
    if (auto t = held(*am, source, name)) {
        show(t);
        return;
    }
    am->enqueue(AssetManager::Item(source == Source::Atlases ? "assets/icon/yunActOp/" + name + ".vmpk"
                                                             : "assets/icon/picture/" + name + ".jpg"));
    std::weak_ptr<bool> alive = alive_;
    am->loadQueue(nullptr, [this, alive, name, kind, source, show, target, wanted = std::move(wanted)] {
        AssetManager* m = AssetManager::current();
        if (!m) return;
        auto t = held(*m, source, name);
        if (!alive.lock()) {
            // The hub went while its picture loaded: nobody will show it.
            if (t) drop(*m, source, name);
            return;
        }
        if (!t) return;
        // Files gather each name once, while every completion adds its image, so two images
        // sharing a file are both emptied by remove.
        Loaded& rec = loaded_[kind];
        if (source == Source::Atlases) rec.names = {name};
        else if (std::find(rec.names.begin(), rec.names.end(), name) == rec.names.end()) rec.names.push_back(name);
        rec.images.push_back(target);
        // The record is made before wanted is asked, so a picture that is refused here is still
        // removed with its kind.
        if (!wanted || wanted()) show(t);
    });
}

std::vector<std::string> KindPictures::loaded(const std::string& kind) const
{
    auto it = loaded_.find(kind);
    return it == loaded_.end() ? std::vector<std::string>{} : it->second.names;
}

void KindPictures::remove(const std::string& kind)
{
    auto it = loaded_.find(kind);
    if (it == loaded_.end()) return;
    if (AssetManager* am = AssetManager::current()) {
        for (const std::string& n : it->second.names) {
            // An image showing a texture that goes is left empty, not on a
            // texture nobody holds.
            if (auto t = held(*am, source_, n))
                for (const auto& w : it->second.images)
                    if (auto img = w.lock(); img && img->texture() == t) img->setTexture(nullptr);
            drop(*am, source_, n);
        }
    }
    // Erased even when there is no asset manager; the loop in close relies on this to end.
    loaded_.erase(it);
}

void KindPictures::close()
{
    // Reset before the removals, so a completion that arrives later finds the token expired and
    // drops its texture.
    alive_.reset();
    while (!loaded_.empty()) remove(loaded_.begin()->first);
}

} // namespace client::yunhub
