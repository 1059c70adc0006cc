#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

/// Interface (or world) text drawn with DejaVu Sans inside its RectTransform. Its lines form one
/// block centred vertically in the box; each line is aligned by `alignment`.
/// In the world (no canvas above it) sizes are in hundredths of a world unit: fontSize 40 is 0.4
/// units tall, and a RectTransform's sizeDelta gives the box; without one the box is a point.
/// Shadow, for texts over busy pictures (the lead turns it on where wanted):
///     text->shadow.enabled = true;                          // black at half alpha, offset (3, -3)
///     text->shadow.color = Color::black().withAlpha(0.7f);  // optional
///     text->shadow.offset = {4, -4};                        // optional, reference pixels, y up
class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 40;   ///< canvas reference pixels
    Color color;
    Align alignment = Align::Center;
    bool bold = false;
    bool raycastTarget = false;
    /// Breaks lines at word boundaries to fit the box width (newlines always break; a word wider
    /// than the box is split). A world text without a RectTransform has no width and stays on
    /// one line unless `wrapWidth` is set.
    bool wrap = true;
    /// Width to wrap at in the text's units (reference pixels; hundredths of a unit in the world);
    /// 0 = the box width.
    float wrapWidth = 0;
    /// Shrinks the font (down to minFontSize) until the block fits the box height and, when not
    /// wrapping, its width. Each size tried is a cached texture, so keep it for texts that change rarely.
    bool bestFit = false;
    int minFontSize = 10;

    /// A copy of the text drawn under it, tinted `color` (its alpha times the text's alpha) and
    /// shifted by `offset` in the text's units (reference pixels, y up; hundredths of a unit in
    /// the world). Costs no extra texture: the same white raster is drawn twice.
    struct Shadow {
        bool enabled = false;
        Color color = Color::black().withAlpha(0.5f);
        Vector2 offset{3, -3};
    };
    Shadow shadow;
    /// Order among world sprites when the text is drawn in the world (no canvas above it).
    int sortingOrder = 0;
};
