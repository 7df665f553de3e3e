// The map view's layers, scrolling and tile window.
#include <cmath>
#include <cstdio>

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "engine/SystemUtil.h"
#include "core/gamemapimage.h"
#include "core/mapAnimatStruct.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/gfx/ImageLoader.h"
#include "ui/minimap/minimapDialog.h"

namespace client {

namespace {

// Pads to at least two digits: 7 becomes "07", while 123 keeps all three.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

// Row comes before column, the reverse of draw's loop order: file 3, row 4, column 12 gives
// "map_3_nyx_04_12".
std::string gamemap::tileName(int fileId, int row, int col) {
    return "map_" + std::to_string(fileId) + "_nyx_" + twoDigits(row) + "_" + twoDigits(col);
}

// The order of the addChild calls is the stacking order: tiles cover the preview, gate animations
// lie over the tiles. This must run before setPreview, resetTiles and draw, which use these layers
// without a null check.
void gamemap::initLayers() {
    setScale(MAP_SCALE);
    preview_ = platform::Image::create();
    preview_->setVisible(false);
    tileLayer_ = platform::Sprite::create();
    gateLayer_ = platform::Sprite::create();
    m_SafeAniSprite = platform::Sprite::create();
    m_SafeAniSprite->setTouchable(false);
    gateLayer_->setTouchable(false);
    addChild(preview_);
    addChild(tileLayer_);
    addChild(gateLayer_);
    addChild(m_SafeAniSprite);
    const double w = Brov_Main::StageWidth, h = Brov_Main::StageHeight;
    // Stage size is divided by the scale to count unscaled tiles, then truncated. A stage 1000
    // wide at scale 1 with 256-wide tiles gives int(3.9 + 2) = 5. UpdateMap's window includes both
    // ends, so it spans up to across_ + 1 columns.
    across_ = int(w / MAP_SCALE / TITLE_WIDTH + 2);
    down_ = int(h / MAP_SCALE / TITLE_HEIGHT + 1);
}

// With no engine running this is 0, so the budget tests in draw and drawQueuedCreatures pass as
// long as the budget is at least 3.
int64_t gamemap::frameUsed() const {
    StageEngine* engine = StageEngine::current();
    return engine ? engine->frameElapsed() : 0;
}

int gamemap::frameBudget() const {
    StageEngine* engine = StageEngine::current();
    return engine ? engine->averageFrameTime : 16;
}

// Records the geometry only; tiles already held stay until resetTiles. The last indexes round up:
// width 1000 with 256-wide tiles gives 1255 / 256 - 1 = 3, so columns 0 to 3. Width 0 gives -1,
// which leaves the tile window empty.
void gamemap::setMapFile(int fileId, int pwidth, int pheight, const std::string& folder) {
    mapFileId_ = fileId;
    tileFolder_ = folder;
    if (!tileFolder_.empty() && tileFolder_.back() != '/') tileFolder_ += '/';
    mapPixelW_ = std::max(0, pwidth);
    mapPixelH_ = std::max(0, pheight);
    mapStageW_ = int(mapPixelW_ * MAP_SCALE);
    mapStageH_ = int(mapPixelH_ * MAP_SCALE);
    lastTileCol_ = (mapPixelW_ + TITLE_WIDTH - 1) / TITLE_WIDTH - 1;
    lastTileRow_ = (mapPixelH_ + TITLE_HEIGHT - 1) / TITLE_HEIGHT - 1;
    // No real origin equals this value, so the next UpdateMap sees a change and requests a full
    // pass.
    lastOriginCol_ = lastOriginRow_ = INT32_MIN;
}

// Stretches a small picture over the whole map as a backdrop for tiles not yet loaded. The scale
// comes from the map's pixel size, so setMapFile has to come first: a 100-wide texture on a
// 2000-wide map is scaled by 20. Null hides the preview.
void gamemap::setPreview(std::shared_ptr<platform::Texture> texture) {
    preview_->setTexture(texture);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        preview_->setVisible(false);
        return;
    }
    preview_->readjustSize();
    preview_->setScaleX(float(mapPixelW_) / texture->width());
    preview_->setScaleY(float(mapPixelH_) / texture->height());
    preview_->setVisible(true);
}

// Moves the tile's texture to the pool that loadTile refills from. The tile must end up without
// one, because draw takes a missing texture as the sign that a load is needed.
void gamemap::spareTexture(gamemapimage& tile) {
    if (auto t = tile.texture()) spareTextures_.push_back(std::move(t));
    tile.setTexture(nullptr);
}

// Textures are pooled before the tiles are dropped, so the next map can reuse them. With
// m_boReadyToDraw cleared, draw does nothing until the flag is set again.
void gamemap::resetTiles() {
    for (auto& [key, tile] : tiles_) spareTexture(*tile);
    active_.clear();
    pending_.clear();
    for (auto& [key, tile] : tiles_) tile->removeFromParent();
    tiles_.clear();
    tileLayer_->removeChildren();
    for (auto& ani : m_MapAnimats) ani->stop();
    m_MapAnimats.clear();
    setPreview(nullptr);
    m_boReadyToDraw = false;
    window_ = TileWindow{};
    lastOriginCol_ = lastOriginRow_ = INT32_MIN;
}

// Places the view and computes the tile window, but loads nothing; draw does that when the flags
// ask for it. updateCreatures calls it after the main player's update, so the view follows the
// player's new position.
void gamemap::UpdateMap(int64_t) {
    const double W = Brov_Main::StageWidth, H = Brov_Main::StageHeight;
    int cx = 0, cy = 0;
    double ox = 0, oy = 0;
    if (Game::hasMainPlayer()) {
        const MainPlayer& me = Game::mainPlayer();
        cx = me.m_nMapX;
        cy = me.m_nMapY;
        ox = me.m_nOffsetX;
        oy = me.m_nOffsetY;
    }
    // Puts the centre of the player's cell, plus the offset within it, at the middle of the stage.
    double vx = W / 2 - MAP_SCALE * (CELL_WITDH * cx + CELL_WITDH / 2) - MAP_SCALE * ox;
    double vy = H / 2 - MAP_SCALE * (CELL_HEIGHT * cy + CELL_HEIGHT / 2) - MAP_SCALE * oy;
    // A map wider than the stage never shows a gap at its edges: stage 800 and map 2000 keep vx
    // between -1200 and 0. A narrower map is centred instead: width 600 gives vx = 100.
    if (mapStageW_ >= W)
        vx = std::clamp(vx, W - mapStageW_, 0.0);
    else
        vx = std::floor(W / 2 - mapStageW_ / 2.0 + 0.5);
    if (mapStageH_ >= H)
        vy = std::clamp(vy, H - mapStageH_, 0.0);
    else
        vy = std::floor(H / 2 - mapStageH_ / 2.0 + 0.5);
    if (float(vx) != x() || float(vy) != y()) {
        setPosition(float(vx), float(vy));
        m_boNeedToDraw = true;
    }
    // Uses the cell without the walking offset, so a full pass is requested only when the origin
    // moves to another tile, not at each scrolled pixel.
    const int originCol = int(std::trunc(double(CELL_WITDH) * cx / TITLE_WIDTH - across_ / 2.0));
    const int originRow = int(std::trunc(double(CELL_HEIGHT) * cy / TITLE_HEIGHT - down_ / 2.0));
    if (originCol != lastOriginCol_ || originRow != lastOriginRow_) {
        lastOriginCol_ = originCol;
        lastOriginRow_ = originRow;
        m_boNeedToDraw = m_boRedrawAll = true;
    }
    window_.firstCol = std::max(0, originCol);
    // The last column is cut at the map's edge, then the first is pulled back to keep the window
    // full. With across_ 5, lastTileCol_ 9 and origin 7, the window becomes 4 to 9. Rows work the
    // same way.
    window_.lastCol = std::min(window_.firstCol + across_, lastTileCol_);
    window_.firstCol = std::max(0, window_.lastCol - across_);
    window_.firstRow = std::max(0, originRow);
    window_.lastRow = std::min(window_.firstRow + down_, lastTileRow_);
    window_.firstRow = std::max(0, window_.lastRow - down_);
    // The map dialog shows the route being walked.
    if (minimapDialog::isShown() && !m_APathList.empty()) minimapDialog::instance->drawRoute(m_APathList);
}

// Returns true only when the tile received a picture; on failure the tile is left as it was. The
// borrowed buffer goes back on both outcomes, so keep early returns out of the part between Pop
// and Push.
bool gamemap::loadTile(gamemapimage& tile, bool checkLayout) {
    ++tileLoads_;
    platform::Bytes buffer = AssetManager::PopByteArray();
    std::shared_ptr<platform::Texture> texture;
    if (AssetManager::getStorageFileByte(tile.FullMapFileName, buffer)) {
        if (checkLayout) {
            // Textures of the other header layout cannot take this file.
            const bool newer = buffer.size() > 6 && buffer[6] == 255;
            if (newer != spareNewLayout_) {
                spareTextures_.clear();
                spareNewLayout_ = newer;
            }
        }
        std::string error;
        texture = platform::decodeImage(buffer, tile.MapFile, tile.FullMapFileName, &error);
        if (!texture) {
            platform::logError("gamemap", "tile " + tile.MapFile + " does not decode: " + error);
            // The file log keeps the failure with the tile's bytes: "1" for a
            // tile read in the pass, "2" for a pending load worked later.
            if (SystemUtil* util = SystemUtil::current()) {
                if (checkLayout)
                    util->filelog("error", {"1", tile.MapFile, error});
                else
                    util->filelog("error", {"2", error});
                util->filelog_bin("atf", buffer);
            }
        }
        if (texture && !spareTextures_.empty()) {
            // A spare texture is refilled with the picture instead of keeping a new one.
            std::shared_ptr<platform::Texture> spare = std::move(spareTextures_.back());
            // Taken off the pool before the attempt: a spare that refuses the upload is released,
            // and the decoded texture is used.
            spareTextures_.pop_back();
            if (spare->uploadFrom(*texture)) texture = std::move(spare);
        }
    } else {
        platform::logWarn("gamemap", "tile " + tile.MapFile + " is missing from " + tileFolder_);
    }
    AssetManager::PushByteArray(std::move(buffer));
    if (!texture) return false;
    tile.setTexture(texture);
    tile.readjustSize();
    return true;
}

// Refills the texture object the tile already holds, so its place and size on the display need no
// change. Tiles without a texture are skipped.
bool gamemap::restoreTile(gamemapimage& tile) {
    const auto& texture = tile.texture();
    if (!texture) return false;
    platform::Bytes buffer = AssetManager::PopByteArray();
    bool ok = false;
    if (AssetManager::getStorageFileByte(tile.FullMapFileName, buffer)) {
        std::string error;
        if (auto fresh = platform::decodeImage(buffer, tile.MapFile, tile.FullMapFileName, &error))
            ok = texture->uploadFrom(*fresh);
        else
            platform::logError("gamemap", "tile " + tile.MapFile + " does not decode again: " + error);
    }
    AssetManager::PushByteArray(std::move(buffer));
    return ok;
}

int gamemap::restoreTiles() {
    int restored = 0;
    for (auto& [key, tile] : tiles_)
        if (restoreTile(*tile)) ++restored;
    m_boNeedToDraw = m_boRedrawAll = true;
    return restored;
}

// Near means within 20 cells on both axes, limits included. Runs only in draw's full pass, so
// gates start and stop when the tile window moves, not at every step.
void gamemap::checkGateAnimations() {
    if (!Game::hasMainPlayer()) return;
    const MainPlayer& me = Game::mainPlayer();
    for (auto& ani : m_MapAnimats) {
        const bool near = ani->clientshow && std::abs(ani->nSX - me.m_nMapX) <= 20 && std::abs(ani->nSY - me.m_nMapY) <= 20;
        if (near) {
            if (!ani->running()) {
                ani->start();
                gateLayer_->addChild(ani->picture());
            }
        } else {
            ani->stop();
        }
    }
}

// Works in one of two ways: a full pass after the window changed, or a short pass over pending
// loads. force lifts the time budget in the full pass only.
void gamemap::draw(bool force) {
    if (!m_boReadyToDraw) return;
    const int64_t b = frameBudget();
    if (m_boRedrawAll) {
        m_boRedrawAll = m_boNeedToDraw = false;
        auto inWindow = [&](const gamemapimage& t) {
            const int col = int(t.x()) / TITLE_WIDTH, row = int(t.y()) / TITLE_HEIGHT;
            return col >= window_.firstCol && col <= window_.lastCol && row >= window_.firstRow && row <= window_.lastRow;
        };
        // Tiles leaving the window go first, so their textures are in the pool when the entering
        // tiles load. Their pending entries go too, which saves loads for tiles out of view.
        for (auto& tile : active_) {
            if (inWindow(*tile)) continue;
            std::erase_if(pending_, [&](const PendingTile& p) { return p.path == tile->FullMapFileName; });
            tile->removeFromParent();
            spareTexture(*tile);
        }
        active_.clear();
        checkGateAnimations();
        for (int col = window_.firstCol; col <= window_.lastCol; ++col) {
            for (int row = window_.firstRow; row <= window_.lastRow; ++row) {
                const int mx = col * TITLE_WIDTH, my = row * TITLE_HEIGHT;
                const std::string key = std::to_string(mx) + "_" + std::to_string(my);
                // Tile objects stay in the map after leaving the window and lose only their
                // texture, so a returning tile is found under its pixel position, such as
                // "512_256", and loaded again.
                auto& tile = tiles_[key];
                if (!tile) {
                    const std::string name = tileName(mapFileId_, row, col);
                    tile = std::make_shared<gamemapimage>(name, tileFolder_ + name, mx, my);
                }
                active_.push_back(tile);
                if (!tile->texture()) {
                    if (force || frameUsed() <= b - 3) loadTile(*tile, true);
                    // Still empty means the load failed or the budget was spent; both cases are
                    // queued. A tile that stayed in the window may already be queued, hence the
                    // duplicate check.
                    if (!tile->texture()) {
                        const bool known = std::any_of(pending_.begin(), pending_.end(), [&](const PendingTile& p) {
                            return p.path == tile->FullMapFileName;
                        });
                        if (!known) pending_.push_back(PendingTile{tile->FullMapFileName, mx, my});
                    }
                }
                if (tile->texture()) tileLayer_->addChild(tile);
            }
        }
        return;
    }
    m_boNeedToDraw = false;
    // Work the pending loads within the budget, at least one per pass; a
    // worked entry leaves the list whether or not it gave a picture (a tile
    // that failed is tried again when the window moves).
    size_t worked = 0;
    while (worked < pending_.size() && (worked == 0 || frameUsed() <= b - 3)) {
        const PendingTile entry = pending_[worked++];
        auto it = tiles_.find(std::to_string(entry.mapX) + "_" + std::to_string(entry.mapY));
        // A full pass may have loaded the tile since it was queued. Such an entry is still counted
        // as worked and removed below.
        if (it == tiles_.end() || it->second->texture()) continue;
        if (loadTile(*it->second, false)) tileLayer_->addChild(it->second);
    }
    // Erased in one go after the loop, so the indexes stay valid while it runs.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(worked));
}

} // namespace client
