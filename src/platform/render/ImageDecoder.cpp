/*
 * Reads a picture's size from its raw header bytes, then decodes the picture and copies it into a
 * PixelImage. decode calls headerSize first and hands the bytes to SDL_image only when the size is
 * within the limit, and afterwards checks that the decoded surface has that same size. Each SDL
 * surface is freed on every path once it is no longer needed.
 */
#include "platform/render/ImageDecoder.h"

#include <SDL.h>

#include <cstdint>

#include "platform/render/ImageLibrary.h"

namespace {
// Bytes go through unsigned char first because plain char may be signed: 0x80 would otherwise
// widen to 0xFFFFFF80 and overwrite the higher bytes. The caller must make sure that four bytes
// exist at `at`.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

unsigned be16(const std::string& b, std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned char byteAt(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
}  // namespace

std::optional<ImageDecoder::Size> ImageDecoder::headerSize(const std::string& b) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.compare(0, 8, png, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        const std::uint32_t w = be32(b, 16), h = be32(b, 20);
        // Larger values don't fit an int and could turn negative in the cast, so they are reported
        // as the largest int, which still fails decode's default limit.
        if (w > 0x7fffffffu || h > 0x7fffffffu) return Size{0x7fffffff, 0x7fffffff};
        return Size{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
    // JPEG: walk the marker segments to the first frame header (SOF0..SOF15 but DHT, JPG, DAC).
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) return std::nullopt;
        const unsigned char marker = byteAt(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const unsigned length = be16(b, at + 2);
        // The length counts its own two bytes but not the marker's two. Less than 2 is therefore
        // malformed, and a segment at offset 2 with length 16 is followed by one at 20.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // After the length come one precision byte, then the height, then the width.
            return Size{static_cast<int>(be16(b, at + 7)), static_cast<int>(be16(b, at + 5))};
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PixelImage> ImageDecoder::decode(const std::string& bytes, std::string& error, int maxSideAllowed) {
    const auto size = headerSize(bytes);
    if (!size) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > maxSideAllowed || size->height > maxSideAllowed) {
        error = "picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                " refused (at most " + std::to_string(maxSideAllowed) + " a side)";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // ImageLibrary::load frees rw whether or not it succeeds, so it must not be closed here.
    SDL_Surface* loaded = rw ? ImageLibrary::load(rw) : nullptr;
    if (!loaded) {
        error = std::string("cannot decode the picture: ") + SDL_GetError();
        return std::nullopt;
    }
    // The decoder must agree with the header we checked.
    if (loaded->w != size->width || loaded->h != size->height) {
        SDL_FreeSurface(loaded);
        error = "the picture's size differs from its header";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return std::nullopt;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since a surface may pad them. The format is a packed 32-bit
        // value, so reading whole integers gives the same channel order on any byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) image.at(x, y) = row[x];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
