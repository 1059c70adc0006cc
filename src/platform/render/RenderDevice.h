#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/CanvasLayout.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct Sprite;

/// A corner of a drawn triangle: screen pixels, texture coordinates (0..1, v down) and a tint.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// Owns the SDL renderer and what it draws on: a window, or a surface for headless runs.
/// Also keeps one texture per sprite, uploaded on first use and again when its revision changes.
/// Textures belong to this device; they die with it.
class RenderDevice {
public:
    /// A resizable window of `width` x `height`, at (x, y) when given and on a display, else
    /// centred; full screen (desktop resolution) when asked.
    static std::unique_ptr<RenderDevice> createWindow(int width, int height, const std::string& title,
                                                      std::optional<Vector2> position = {}, bool fullscreen = false);
    static std::unique_ptr<RenderDevice> createHeadless(int width, int height);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool isWindow() const { return window != nullptr; }
    SDL_Renderer* sdlRenderer() const { return renderer; }
    /// Drawable size in pixels.
    Vector2 outputSize() const;

    void clear(Color color);
    void setClip(const ScreenClip& clip);
    /// Draws a triangle list (three vertices per triangle); `texture` may be null for plain colour.
    void drawTriangles(SDL_Texture* texture, const std::vector<Vertex2D>& vertices);
    /// Fills the screen pixels whose centres lie in [min, max) with a colour: far cheaper than two
    /// triangles, and the same pixels. An opaque colour is written, not blended.
    void fillRect(Vector2 min, Vector2 max, Color color);
    /// Draws the `uv` part (u right, v down; u0 > u1 mirrors) of a texture on a rectangle of a frame
    /// mapped by `toScreen`, as one rotated copy. Returns false, drawing nothing, when the mapping
    /// skews the rectangle (the caller then draws triangles). Copies sample texels exactly, which
    /// the software renderer's textured triangles do not for small textures.
    bool drawTexturedRect(SDL_Texture* texture, const Affine2D& toScreen, const UIRect& rect, Vector2 uv0, Vector2 uv1, Color color);
    /// The sprite's texture, or null when it has no pixels or the upload failed (logged once).
    SDL_Texture* spriteTexture(const Sprite& sprite);
    /// A texture to draw the whole sprite on `screenSize` pixels: a copy shrunk to that size (rounded)
    /// once the sprite is asked for at it twice, since drawing a texture at its own size is several
    /// times cheaper than scaling it; otherwise (larger sizes, sizes seen once, as in a size tween)
    /// the full texture. Null as spriteTexture.
    SDL_Texture* spriteTexture(const Sprite& sprite, Vector2 screenSize);
    /// Draws a small sprite turned (not mirrored) by the mapping from a copy already shrunk and
    /// turned to the nearest of 256 angles, as one unscaled copy: turning in the renderer costs a
    /// new surface per draw. False, drawing nothing, when no such copy fits (large, mirrored or
    /// skewed, upright, or not yet asked for twice); the caller then draws it as usual.
    bool drawTurnedSprite(const Sprite& sprite, const Affine2D& toScreen, const UIRect& rect, Color color);
    /// Whether anything inside this screen rectangle can show: it overlaps the output and the clip.
    bool canShow(Vector2 min, Vector2 max) const;
    /// Draw calls issued since the last clear.
    std::size_t drawCalls() const { return calls; }
    /// Textured copies handed to SDL since the last clear: a stack of identical copies is one.
    std::size_t copiesIssued() const { return issuedCopies; }
    /// Shrunk sprite copies currently kept (for tests of the cache).
    std::size_t sizedTextureCount() const;
    /// Once a frame: sized copies unused for a while are dropped.
    void endFrame();
    /// Window only: shows the frame.
    void present();
    void toggleFullscreen();
    bool isFullscreen() const;
    /// Window only: the size and top-left corner it last had while not full screen.
    void windowedGeometry(int& x, int& y, int& width, int& height) const;

    /// Copy of the current frame as an RGBA surface; the caller frees it with SDL_FreeSurface.
    /// Headless: the surface as last drawn. Window: the back buffer (call before present).
    SDL_Surface* capture();
    /// 0xRRGGBBAA of one pixel of the current frame, 0 when out of range.
    std::uint32_t readPixel(int x, int y);

private:
    RenderDevice() = default;
    struct SizedTexture {
        int width = 0, height = 0;
        int turn = 0;                    ///< in 256ths of a full turn
        /// What a copy is found by: a turning ball asks among hundreds of them every frame.
        static std::uint64_t key(int w, int h, int turn) {
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w) & 0xFFFFFu) << 40) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(h) & 0xFFFFFu) << 20) |
                   static_cast<std::uint32_t>(turn & 0xFFFFF);
        }
        int drawnW = 0, drawnH = 0;      ///< the texture's own size
        SDL_Texture* texture = nullptr;  ///< null until asked for twice
        long long lastUsed = 0;
        bool failed = false;
    };
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        std::unordered_map<std::uint64_t, SizedTexture> sized;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        std::string path;
        bool failed = false;
    };
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    bool videoStarted = false;
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;  // kept while full screen
    void rememberWindowed();
    void release(SpriteTexture& t);
    void forget(SDL_Texture* texture);  // destroys it
    std::unordered_set<SDL_Texture*> opaqueTextures;  // every pixel at full alpha

    /// A copy held back while the draws after it repeat it exactly (balls resting on one spot):
    /// n blended copies of a picture at one place are drawn as one copy of a stacked picture.
    struct PendingCopy {
        SDL_Texture* texture = nullptr;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  ///< srcW 0: the whole texture
        float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
        double angle = 0;
        int flip = 0;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        int count = 0;
        bool sameDraw(const PendingCopy& o) const;
    };
    PendingCopy pending;
    void queueCopy(const PendingCopy& copy);
    void flushCopy();
    /// Where a sprite texture's pixels come from, so that a stacked picture of it can be made.
    struct TextureSource {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0, turn = 0;  ///< of a sized copy
        bool sized = false;                   ///< false: the sprite's own picture
    };
    std::unordered_map<SDL_Texture*, TextureSource> sources;
    struct StackedTexture {
        SDL_Texture* texture = nullptr;  ///< null when it could not be made
        long long lastUsed = 0;
    };
    /// Stacked pictures by base texture, then by copies and alpha modulation (count << 8 | alpha).
    std::unordered_map<SDL_Texture*, std::unordered_map<int, StackedTexture>> stacked;
    std::size_t stackedCount = 0;
    /// The picture that `count` blended copies of `texture` at alpha modulation `alpha` add up to, or
    /// null (its pixels are unknown, or too many are kept).
    SDL_Texture* stackedTexture(SDL_Texture* texture, int count, std::uint8_t alpha);
    /// The copy of `sprite` at w x h turned by `turn`, or null while it is not (yet) made.
    SizedTexture* variant(const Sprite& sprite, int w, int h, int turn);
    Vector2 output;                       // drawable size at the last clear
    std::optional<UIRect> clipRect;       // screen pixels, while a clip is set
    std::size_t calls = 0;
    std::size_t issuedCopies = 0;
    long long frame = 0;
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    std::vector<float> xy, uv;       // scratch buffers of drawTriangles
    std::vector<std::uint8_t> rgba;
};
