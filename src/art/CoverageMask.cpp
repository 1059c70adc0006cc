/*
 * Turns outlines into per-pixel coverage and then combines, blurs or moves the result. Filling is
 * a scanline sweep: edges sorted by their top enter and leave an active list, their crossings are
 * sorted along each sub-scanline, and the spans between them add up in a row buffer. Stroking
 * instead measures the distance from pixel centres to each segment. The combining methods change
 * the mask in place and return it, so calls can be chained and their order matters.
 */
#include "art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace {
// Vertical coverage comes in steps of 1/8 of a pixel; raising this smooths near-horizontal edges
// at a proportional cost in time.
constexpr int subScanlines = 8;

// Where an edge meets a sub-scanline; winding is 1 for an edge that ran downwards in the path and
// -1 for one that ran upwards.
struct Crossing {
    float x;
    int winding;
};

// Adds `weight` over the horizontal span [xa, xb) of a row, with fractional ends.
void addSpan(std::vector<float>& row, float xa, float xb, float weight) {
    const int w = static_cast<int>(row.size());
    // Clamping to the row first keeps the indices below in range and makes the integer casts round
    // down. A span from 1.25 to 3.5 then adds 0.75, 1 and 0.5 of the weight to pixels 1, 2 and 3.
    xa = std::max(xa, 0.f);
    xb = std::min(xb, static_cast<float>(w));
    if (xb <= xa) return;
    int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
        row[ia] += (xb - xa) * weight;
        return;
    }
    row[ia] += (ia + 1 - xa) * weight;
    for (int i = ia + 1; i < ib; ++i) row[i] += weight;
    // A span that reaches the right border has ib == w, one past the last pixel, and has no
    // fraction left to add.
    if (ib < w) row[ib] += (xb - ib) * weight;
}

float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Clamping t to the segment gives strokes their round ends. A segment of almost no length is
    // treated as the point a, which avoids dividing by zero.
    float t = len2 > 1e-8f ? std::clamp(Vector2::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Vector2::distance(p, a + ab * t);
}

// The source and destination must be different buffers, because src[i - r] is still read after
// dst[i - r] has been written. The stride is 1 for a row and the image width for a column.
void boxBlurLine(const float* src, float* dst, int n, int stride, int r) {
    // Running sum over a window of 2r+1 with zero outside the image.
    float sum = 0;
    const float inv = 1.f / (2 * r + 1);
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += src[i * stride];
    for (int i = 0; i < n; ++i) {
        dst[i * stride] = sum * inv;
        int add = i + r + 1, rem = i - r;
        // After this step the sum covers the window of i + 1. The divisor stays 2r+1 near the
        // ends, so coverage fades there as if empty pixels lay beyond.
        if (add < n) sum += src[add * stride];
        if (rem >= 0) sum -= src[rem * stride];
    }
}
}  // namespace

CoverageMask CoverageMask::fill(int w, int h, const Path& path) {
    CoverageMask m(w, h);
    struct Edge {
        Vector2 a, b;
        int winding;
    };
    // Edges sorted by their top, so each row only looks at the edges that reach it.
    std::vector<Edge> edges;
    for (const auto& c : path.contours) {
        const std::size_t n = c.size();
        for (std::size_t i = 0; i < n; ++i) {
            Vector2 a = c[i], b = c[(i + 1) % n];
            // Horizontal edges never cross a sub-scanline and would make the slope division below
            // divide by zero.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a, b, 1});
            else
                edges.push_back({b, a, -1});
        }
    }
    if (edges.empty()) return m;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a.y < r.a.y; });
    float maxY = -1e9f;
    for (const auto& e : edges) maxY = std::max(maxY, e.b.y);
    int y0 = std::max(0, static_cast<int>(std::floor(edges.front().a.y)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> row(w);
    std::vector<Crossing> crossings;
    // These pointers refer into edges, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    std::size_t next = 0;
    const float weight = 1.f / subScanlines;
    for (int y = y0; y <= y1; ++y) {
        // Edges that start above the row's bottom join; edges ending above its top leave.
        while (next < edges.size() && edges[next].a.y < y + 1) active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->b.y <= y; });
        if (active.empty()) continue;
        std::fill(row.begin(), row.end(), 0.f);
        bool any = false;
        for (int s = 0; s < subScanlines; ++s) {
            // Samples sit in the middle of each slice: y + 0.0625, y + 0.1875, up to y + 0.9375.
            float sy = y + (s + 0.5f) / subScanlines;
            crossings.clear();
            for (const Edge* e : active) {
                // The top is included and the bottom is not, so a vertex shared by two stacked
                // edges counts once instead of flipping the inside test twice.
                if (sy < e->a.y || sy >= e->b.y) continue;
                float x = e->a.x + (sy - e->a.y) * (e->b.x - e->a.x) / (e->b.y - e->a.y);
                crossings.push_back({x, e->winding});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Even-odd counts crossings, while the nonzero rule adds directions. Two
                // overlapping contours of the same direction give 2 in the overlap: a hole under
                // even-odd, solid under nonzero.
                winding += path.evenOdd ? 1 : crossings[i].winding;
                bool inside = path.evenOdd ? (winding % 2) != 0 : winding != 0;
                if (inside) {
                    addSpan(row, crossings[i].x, crossings[i + 1].x, weight);
                    any = true;
                }
            }
        }
        if (!any) continue;
        float* out = &m.values[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) out[x] = std::min(row[x], 1.f);
    }
    return m;
}

CoverageMask CoverageMask::stroke(int w, int h, const Path& path, float thickness, bool closed) {
    CoverageMask m(w, h);
    const float half = thickness * 0.5f;
    for (const auto& c : path.contours) {
        const std::size_t n = c.size();
        if (n < 2) continue;
        std::size_t segments = closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            Vector2 a = c[i], b = c[(i + 1) % n];
            // The box is padded by half the thickness plus one pixel, enough to hold the soft
            // edge, which ends half a pixel beyond the band.
            int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
            int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
            int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float d = segmentDistance({x + 0.5f, y + 0.5f}, a, b);
                    // With thickness 4, a pixel centre 1.5 from the segment is fully covered, one
                    // at 2 gets 0.5 and one at 2.5 gets nothing.
                    float cov = std::clamp(half - d + 0.5f, 0.f, 1.f);
                    float& v = m.at(x, y);
                    // Taking the maximum keeps joints from being counted twice where neighbouring
                    // segments overlap.
                    v = std::max(v, cov);
                }
        }
    }
    return m;
}

CoverageMask CoverageMask::line(int w, int h, Vector2 a, Vector2 b, float thickness) {
    return stroke(w, h, Path(Path::Contour{a, b}), thickness, false);
}

// Pixels are paired by flat index, here and in the next two methods, so both masks need the same
// width to line up. Values past the end of the shorter mask stay as they were.
CoverageMask& CoverageMask::unite(const CoverageMask& o) {
    for (std::size_t i = 0; i < values.size() && i < o.values.size(); ++i) values[i] = std::max(values[i], o.values[i]);
    return *this;
}

CoverageMask& CoverageMask::intersect(const CoverageMask& o) {
    for (std::size_t i = 0; i < values.size() && i < o.values.size(); ++i) values[i] *= o.values[i];
    return *this;
}

CoverageMask& CoverageMask::subtract(const CoverageMask& o) {
    for (std::size_t i = 0; i < values.size() && i < o.values.size(); ++i) values[i] *= 1.f - o.values[i];
    return *this;
}

CoverageMask& CoverageMask::scale(float factor) {
    for (float& v : values) v = std::clamp(v * factor, 0.f, 1.f);
    return *this;
}

CoverageMask& CoverageMask::blur(int radius) {
    if (radius < 1 || width == 0 || height == 0) return *this;
    // Only the covered box grown by the blur's reach (three passes of `radius`) can change.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (values[static_cast<std::size_t>(y) * width + x] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return *this;
    const int reach = 3 * radius;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    x1 = std::min(width - 1, x1 + reach);
    y1 = std::min(height - 1, y1 + reach);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Each pass blurs rows into tmp and columns back into values, so the result ends up in values.
    std::vector<float> tmp(values.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = y0; y <= y1; ++y) {
            std::size_t at = static_cast<std::size_t>(y) * width + x0;
            boxBlurLine(&values[at], &tmp[at], w, 1, radius);
        }
        for (int x = x0; x <= x1; ++x) {
            std::size_t at = static_cast<std::size_t>(y0) * width + x;
            boxBlurLine(&tmp[at], &values[at], h, width, radius);
        }
    }
    return *this;
}

CoverageMask CoverageMask::shifted(int dx, int dy) const {
    CoverageMask m(width, height);
    for (int y = 0; y < height; ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= height) continue;
        for (int x = 0; x < width; ++x) {
            // Each target pixel pulls from its source, so a positive dx moves the shape right and
            // a positive dy moves it down.
            int sx = x - dx;
            if (sx >= 0 && sx < width) m.at(x, y) = at(sx, sy);
        }
    }
    return m;
}
