/*
 * Reads the saved gun choice and switches the skin objects to match it.
 */
#include "modes/ModeGun.h"

#include <string>

#include "foundation/StaticVar.h"
#include "pieces/PieceAnimation.h"
#include "platform/core/GameObject.h"

AnimationPlayer* showSelectedGunSkin(GameObject* skinHolder) {
    std::string name = "GUN_NORMAL";
    const JsonNode save = StaticVar::getGunSave();
    // Each field's type is checked before it is read, so malformed entries are skipped. There is
    // no early exit: of two selected entries the later one wins.
    if (save.is_array())
        for (const JsonNode& entry : save)
            if (entry.is_object() && entry.contains("Selected") && entry["Selected"].is_number_integer() &&
                entry["Selected"].get<long long>() == 1 && entry.contains("IDGun") && entry["IDGun"].is_string())
                name = entry["IDGun"].get<std::string>();
    if (!skinHolder) return nullptr;
    AnimationPlayer* skeleton = nullptr;
    // If no child bears the name, all are hidden and null is returned.
    for (GameObject* skin : skinHolder->childList()) {
        const bool chosen = skin->name() == name;
        skin->setActive(chosen);
        if (chosen) skeleton = PieceAnimation::find(skin);
    }
    return skeleton;
}
