#include "platform/render/Sprite.h"

#include <map>

namespace {
std::map<std::string, std::unique_ptr<Sprite>>& library() {
    static std::map<std::string, std::unique_ptr<Sprite>> sprites;
    return sprites;
}
}  // namespace

std::string SpriteLibrary::normalise(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    while (!out.empty() && out.front() == '/') out.erase(out.begin());
    return out;
}

Sprite* SpriteLibrary::add(const std::string& path, PixelImage image, float pixelsPerUnit, Vector2 pivot) {
    std::string key = normalise(path);
    auto& slot = library()[key];
    if (!slot) slot = std::make_unique<Sprite>();
    slot->path = key;
    slot->image = std::move(image);
    slot->pixelsPerUnit = pixelsPerUnit;
    slot->pivot = pivot;
    ++slot->revision;
    return slot.get();
}

const Sprite* SpriteLibrary::find(const std::string& path) { return findMutable(path); }

Sprite* SpriteLibrary::findMutable(const std::string& path) {
    auto it = library().find(normalise(path));
    return it == library().end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : library()) out.push_back(k);
    return out;
}

void SpriteLibrary::clear() { library().clear(); }
