#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vector.h"

/// Interface (or world) text drawn with DejaVu Sans inside its RectTransform.
class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 40;   ///< canvas reference pixels
    Color color;
    Align alignment = Align::Center;
    bool bold = false;
    bool raycastTarget = false;
};
