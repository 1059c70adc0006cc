/*
 * Builds 2D outlines as lists of straight-edged contours and moves, scales, turns or reverses
 * them. The builders turn curves into short chords up front, so scaling a finished path enlarges
 * its facets; build at the final size where smoothness matters. The transforms work on a copy and
 * can be chained, while add changes the path it is called on. No builder repeats its first point
 * at the end, since contours count as closed.
 */
#include "art/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;

Vector2 polar(Vector2 c, float r, float degrees) {
    return {c.x + r * std::cos(degrees * degToRad), c.y + r * std::sin(degrees * degToRad)};
}

// Enough segments that the chord error stays under a tenth of a pixel.
int segmentsFor(float r, float sweepDegrees) {
    // Chord error is about r * pi^2 / (2 * n^2), so a count growing with sqrt(r) holds it near
    // 0.06 px. Radius 100 gives 90 segments per full turn, and a quarter turn of it gets 23. The
    // cap of 160 takes over from a radius of about 316.
    float full = std::clamp(std::ceil(std::sqrt(std::max(r, 1.f)) * 9.f), 16.f, 160.f);
    return std::max(2, static_cast<int>(std::ceil(full * std::abs(sweepDegrees) / 360.f)));
}
}  // namespace

Path& Path::add(const Path& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    // The fill rule belongs to the whole path: adding one even-odd shape makes overlaps among all
    // the contours cut holes.
    evenOdd = evenOdd || other.evenOdd;
    return *this;
}

Path Path::translated(Vector2 by) const {
    Path out = *this;
    for (auto& c : out.contours)
        for (auto& p : c) p += by;
    return out;
}

Path Path::scaled(Vector2 centre, float sx, float sy) const {
    Path out = *this;
    // A negative factor on just one axis mirrors the shape and flips its winding, which matters
    // when it is combined under the non-zero rule.
    for (auto& c : out.contours)
        for (auto& p : c) p = {centre.x + (p.x - centre.x) * sx, centre.y + (p.y - centre.y) * sy};
    return out;
}

Path Path::rotated(Vector2 centre, float degrees) const {
    Path out = *this;
    float cs = std::cos(degrees * degToRad), sn = std::sin(degrees * degToRad);
    for (auto& c : out.contours)
        for (auto& p : c) {
            Vector2 d = p - centre;
            p = {centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs};
        }
    return out;
}

Path Path::reversed() const {
    Path out = *this;
    for (auto& c : out.contours) std::reverse(c.begin(), c.end());
    return out;
}

Path Path::rect(float x, float y, float w, float h) { return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

Path Path::roundedRect(float x, float y, float w, float h, float radius) {
    return roundedPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, radius);
}

Path Path::polygon(const std::vector<Vector2>& corners) { return Path(corners); }

Path Path::roundedPolygon(const std::vector<Vector2>& corners, float radius) {
    const std::size_t n = corners.size();
    if (n < 3 || radius <= 0.01f) return polygon(corners);
    Contour out;
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
        Vector2 a = (prev - cur), b = (next - cur);
        float la = a.magnitude(), lb = b.magnitude();
        if (la < 1e-4f || lb < 1e-4f) continue;
        a = a / la;
        b = b / lb;
        float cosAngle = std::clamp(Vector2::dot(a, b), -1.f, 1.f);
        float half = std::acos(cosAngle) * 0.5f;  // half the interior angle
        // A folded-back spike would divide by a near-zero tan or sin, and on a straight run a + b
        // nearly cancels and gives no bisector, so the corner stays as it is.
        if (half < 1e-3f || std::abs(half - std::numbers::pi_v<float> / 2) < 1e-4f) {
            out.push_back(cur);
            continue;
        }
        // Distance from the corner to where the arc meets each edge.
        float r = radius;
        float t = r / std::tan(half);
        // Each corner may use at most half of an edge, so neighbouring arcs can't overlap. The
        // radius shrinks with t to stay tangent: a 100 x 20 box with radius 15 gets t = 10 and r =
        // 10, making round ends.
        float maxT = std::min(la, lb) * 0.5f;
        if (t > maxT) {
            t = maxT;
            r = t * std::tan(half);
        }
        Vector2 bis = (a + b).normalized();
        Vector2 centre = cur + bis * (r / std::sin(half));
        Vector2 s = cur + a * t, e = cur + b * t;
        float a0 = std::atan2(s.y - centre.y, s.x - centre.x);
        float a1 = std::atan2(e.y - centre.y, e.x - centre.x);
        // atan2 jumps at half a turn, so the difference is wrapped to take the short way round:
        // 3.0 to -2.5 gives -5.5, which becomes about 0.78.
        float sweep = a1 - a0;
        while (sweep > std::numbers::pi_v<float>) sweep -= 2 * std::numbers::pi_v<float>;
        while (sweep < -std::numbers::pi_v<float>) sweep += 2 * std::numbers::pi_v<float>;
        int segs = segmentsFor(r, sweep / degToRad);
        for (int k = 0; k <= segs; ++k) {
            float ang = a0 + sweep * static_cast<float>(k) / segs;
            out.push_back({centre.x + r * std::cos(ang), centre.y + r * std::sin(ang)});
        }
    }
    return Path(std::move(out));
}

Path Path::circle(Vector2 centre, float r) { return ellipse(centre, r, r); }

Path Path::ellipse(Vector2 centre, float rx, float ry) {
    int segs = segmentsFor(std::max(rx, ry), 360);
    Contour c;
    c.reserve(segs);
    for (int k = 0; k < segs; ++k) {
        float ang = 2 * std::numbers::pi_v<float> * k / segs;
        c.push_back({centre.x + rx * std::cos(ang), centre.y + ry * std::sin(ang)});
    }
    return Path(std::move(c));
}

Path Path::ring(Vector2 centre, float rInner, float rOuter) {
    Path p = circle(centre, rOuter);
    p.add(circle(centre, rInner));
    // Both circles wind the same way, so the non-zero rule would fill the middle.
    p.evenOdd = true;
    return p;
}

Path Path::regular(Vector2 centre, int sides, float r, float rotation) {
    Contour c;
    for (int k = 0; k < sides; ++k) c.push_back(polar(centre, r, rotation + 360.f * k / sides));
    return Path(std::move(c));
}

Path Path::star(Vector2 centre, int points, float rOuter, float rInner, float rotation) {
    Contour c;
    for (int k = 0; k < points * 2; ++k)
        c.push_back(polar(centre, k % 2 == 0 ? rOuter : rInner, rotation + 180.f * k / points));
    return Path(std::move(c));
}

Path Path::arcBand(Vector2 centre, float rInner, float rOuter, float a0, float a1) {
    int segs = segmentsFor(rOuter, a1 - a0);
    Contour c;
    for (int k = 0; k <= segs; ++k) c.push_back(polar(centre, rOuter, a0 + (a1 - a0) * k / segs));
    // Walking the inner edge backwards joins the two arcs into one outline with straight radial
    // ends; in the same direction the sides would cross.
    for (int k = segs; k >= 0; --k) c.push_back(polar(centre, rInner, a0 + (a1 - a0) * k / segs));
    return Path(std::move(c));
}
