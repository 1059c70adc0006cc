#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

/// Picture files on disk, decoded with SDL_image into straight-alpha RGBA (PixelImage).
class ImageFile {
public:
    ImageFile() = delete;
    /// The decoded picture, or nullopt (logged) when the file cannot be read or decoded.
    static std::optional<PixelImage> load(const std::string& path);
    /// The .png files directly in `folder`, by file name; empty (logged) when it is no folder.
    static std::vector<std::string> pngFiles(const std::string& folder);
};
