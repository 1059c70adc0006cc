#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/io/Json.h"
#include "platform/render/Sprite.h"

/// The level-authoring tool: measures where the drawn part of each picture of a map sits. For
/// every picture of the folder "Map\NoTrim\" + nameMap (resources), the box around its pixels
/// with alpha above 0.3 gives a centre, written as an offset from the picture's centre in world
/// units (100 pixels per unit, y up). The result is one JSON line in the debug log,
/// {"NameMap": name, "Position": [{"x": …, "y": …}, …]}, pictures in file-name order; nothing
/// in the game reads it. From the command line: `zintaro --caculator-map FOLDER`.
class CaculatorMap : public Behaviour {
public:
    std::string nameMap = "Map_0";

    void start() override;

    /// The offset of one picture's drawn box from its centre, in world units. A picture without
    /// such pixels counts its box as (0, 0)..(0, 0).
    static Vector2 offsetOf(const PixelImage& picture);
    /// The JSON object for the pictures of `folder` (a folder on disk), named `name`.
    static OrderedJsonNode measure(const std::string& folder, const std::string& name);

private:
    void run();
};
