#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vector.h"

/// Interface (or world) text drawn with DejaVu Sans inside its RectTransform, centred vertically.
/// In the world (no canvas above it) sizes are in hundredths of a world unit: fontSize 40 is 0.4
/// units tall, and a RectTransform's sizeDelta gives the box; without one the box is a point.
class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 40;   ///< canvas reference pixels
    Color color;
    Align alignment = Align::Center;
    bool bold = false;
    bool raycastTarget = false;
    /// Order among world sprites when the text is drawn in the world (no canvas above it).
    int sortingOrder = 0;
};
