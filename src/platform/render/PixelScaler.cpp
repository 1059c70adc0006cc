/*
 * Resamples packed RGBA pictures on the CPU. Shrinking works out, for each axis, which source
 * pixels lie under an output pixel and how much each counts, then averages along rows into a float
 * buffer and down its columns into the result. Turning goes the other way round: it walks the
 * output pixels and looks up where each came from. Both sum colours multiplied by alpha and divide
 * by the summed alpha at the end.
 */
#include "platform/render/PixelScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
/// For one output index, the source indices it covers and each one's weight (weights sum to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Output i covers the source from i * ratio to (i + 1) * ratio. For 5 pixels shrunk to 2 the ratio
// is 2.5: output 0 takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, and output 1 takes 2, 3, 4
// with 0.2, 0.4, 0.4.
std::vector<Span> spans(int sourceSize, int outSize) {
    std::vector<Span> out(static_cast<std::size_t>(outSize));
    const double ratio = static_cast<double>(sourceSize) / outSize;
    for (int i = 0; i < outSize; ++i) {
        const double from = i * ratio, to = (i + 1) * ratio;
        Span& s = out[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(from));
        // An end right on a pixel boundary adds no extra pixel, and the min keeps a rounding error
        // in `to` from reaching past the source.
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
        for (int k = s.first; k <= last; ++k) {
            const double cover = std::min<double>(to, k + 1) - std::max<double>(from, k);
            s.weights.push_back(static_cast<float>(std::max(0.0, cover) / ratio));
        }
    }
    return out;
}
}  // namespace

PixelImage PixelScaler::downscale(const PixelImage& source, int width, int height) {
    // The inner max keeps the bounds in order, which std::clamp requires, even for an empty
    // source.
    width = std::clamp(width, 1, std::max(1, source.width));
    height = std::clamp(height, 1, std::max(1, source.height));
    if (width == source.width && height == source.height) return source;
    const std::vector<Span> xs = spans(source.width, width), ys = spans(source.height, height);

    // Rows first: each source row shrunk to `width` premultiplied pixels (r, g, b, a as 0..255).
    std::vector<float> rows(static_cast<std::size_t>(source.height) * width * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* in = &source.pixels[static_cast<std::size_t>(y) * source.width];
        float* out = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const Span& s = xs[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint32_t p = in[s.first + static_cast<int>(k)];
                // An opaque red pixel averaged evenly with a transparent one sums to r = 255 *
                // 127.5 and a = 127.5; the later division gives red 255 at alpha 128 rather than a
                // darkened red.
                const float pa = static_cast<float>(p & 0xFF) * s.weights[k];
                r += static_cast<float>(p >> 24) * pa;
                g += static_cast<float>((p >> 16) & 0xFF) * pa;
                b += static_cast<float>((p >> 8) & 0xFF) * pa;
                a += pa;
            }
            out[x * 4] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }
    PixelImage result(width, height);
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y) {
        const Span& s = ys[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const float* p = &rows[(static_cast<std::size_t>(s.first) + k) * width * 4 + static_cast<std::size_t>(x) * 4];
                const float w = s.weights[k];
                r += p[0] * w;
                g += p[1] * w;
                b += p[2] * w;
                a += p[3] * w;
            }
            // Back to straight alpha; a fully transparent pixel keeps black.
            const float unmul = a > 0 ? 1.f / a : 0.f;
            result.at(x, y) = byte(r * unmul) << 24 | byte(g * unmul) << 16 | byte(b * unmul) << 8 | byte(a);
        }
    }
    return result;
}

PixelImage PixelScaler::turn(const PixelImage& source, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
    // The small subtraction absorbs float error, so an extent of 20.00001 gives 20 and not 21. A
    // 10 x 10 picture turned by 45 degrees spans 14.14, becomes 15, then 16 to stay even. The
    // remainder can be -1 when n is the smaller number, hence the test against 0.
    auto fit = [](float extent, int parityOf) {
        int n = static_cast<int>(std::ceil(extent - 1e-3f));
        if ((n - parityOf) % 2 != 0) ++n;
        return std::max(n, 1);
    };
    const int outW = fit(std::fabs(w * c) + std::fabs(h * s), source.width);
    const int outH = fit(std::fabs(w * s) + std::fabs(h * c), source.height);
    PixelImage out(outW, outH);
    // Premultiplied texel (r, g, b, a), zero outside the picture.
    auto texel = [&](int x, int y, float* p) {
        if (x < 0 || y < 0 || x >= source.width || y >= source.height) {
            p[0] = p[1] = p[2] = p[3] = 0;
            return;
        }
        const std::uint32_t v = source.at(x, y);
        const float a = static_cast<float>(v & 0xFF);
        p[0] = static_cast<float>(v >> 24) * a;
        p[1] = static_cast<float>((v >> 16) & 0xFF) * a;
        p[2] = static_cast<float>((v >> 8) & 0xFF) * a;
        p[3] = a;
    };
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int j = 0; j < outH; ++j)
        for (int i = 0; i < outW; ++i) {
            // The output pixel's centre relative to the canvas centre, back along the picture's axes.
            const float dx = i + 0.5f - outW * 0.5f, dy = j + 0.5f - outH * 0.5f;
            // This is the inverse rotation. Texel k has its centre at k + 0.5, so the last 0.5
            // turns a position into a texel index. At a quarter turn c is 0 and s is 1: an output
            // pixel right of the centre reads from above it, which is clockwise.
            const float sx = dx * c + dy * s + w * 0.5f - 0.5f;
            const float sy = -dx * s + dy * c + h * 0.5f - 0.5f;
            // floor, not a cast: -0.5 must give -1, so that edge pixels blend with the transparent
            // outside.
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            float p00[4], p10[4], p01[4], p11[4], sum[4];
            texel(x0, y0, p00);
            texel(x0 + 1, y0, p10);
            texel(x0, y0 + 1, p01);
            texel(x0 + 1, y0 + 1, p11);
            for (int k = 0; k < 4; ++k)
                sum[k] = (p00[k] * (1 - fx) + p10[k] * fx) * (1 - fy) + (p01[k] * (1 - fx) + p11[k] * fx) * fy;
            const float unmul = sum[3] > 0 ? 1.f / sum[3] : 0.f;
            out.at(i, j) = byte(sum[0] * unmul) << 24 | byte(sum[1] * unmul) << 16 | byte(sum[2] * unmul) << 8 | byte(sum[3]);
        }
    return out;
}
