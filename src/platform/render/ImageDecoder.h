#pragma once
#include <optional>
#include <string>

#include "platform/render/Sprite.h"

/// Decodes downloaded PNG and JPEG pictures (SDL2_image) into RGBA. The size is read from the
/// file's own header first and a picture wider or taller than maxSide is refused before any pixel
/// is decoded, so a hostile header cannot make us allocate gigabytes. Thread-safe.
class ImageDecoder {
public:
    ImageDecoder() = delete;
    static constexpr int maxSide = 4096;

    struct Size {
        int width = 0;
        int height = 0;
    };
    /// Width and height as the PNG (IHDR) or JPEG (SOFn) header states them; nullopt for other
    /// data or a header cut short.
    static std::optional<Size> headerSize(const std::string& bytes);
    /// The picture, or nullopt with `error` set (not PNG/JPEG, too large, broken).
    static std::optional<PixelImage> decode(const std::string& bytes, std::string& error, int maxSideAllowed = maxSide);
};
