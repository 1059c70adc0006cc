/*
 * Loads picture files from disk through SDL_image into PixelImage, and lists the PNG files of a
 * folder. Failures are logged and reported as an empty result.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/ImageLibrary.h"

std::optional<PixelImage> ImageFile::load(const std::string& path) {
    SDL_Surface* loaded = ImageLibrary::load(path.c_str());
    if (!loaded) {
        Log::warning("Cannot read the picture " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::warning("Cannot convert the picture " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        // The source advances by pitch, which may include padding, while the target rows are
        // packed at exactly the width.
        std::copy(row, row + rgba->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<std::string> ImageFile::pngFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::warning("No picture folder " + folder);
        return out;
    }
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string ext = e.path().extension().string();
        // tolower needs a value in unsigned char range, hence the parameter type. Lowering the
        // case lets .PNG match too.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (e.is_regular_file(ec) && ext == ".png") out.push_back(e.path().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}
