#include "modes/BonusDigits.h"

#include "foundation/PrefapsList.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"

namespace {
void setDigit(GameObject* g, int digit) {
    auto* prefabs = PrefapsList::instance;
    if (!g || !prefabs || digit < 0 || digit >= static_cast<int>(prefabs->numberListSprites.size())) return;
    const Sprite* sprite = prefabs->numberListSprites[static_cast<std::size_t>(digit)];
    if (auto* r = g->getComponent<SpriteRenderer>()) r->sprite = sprite;
    else if (auto* image = g->getComponent<Image>()) image->sprite = sprite;
}
}  // namespace

int BonusDigits::digitCount(int number) {
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

bool BonusDigits::show(GameObject* groups, int number) {
    if (!groups || number < 0) return false;
    const int digits = digitCount(number);
    if (digits > 3) return false;
    const int shown = digits - 1;
    for (int i = 0; i < 3; ++i)
        if (GameObject* group = groups->child(i)) group->setActive(i == shown);
    GameObject* group = groups->child(shown);
    if (!group) return true;
    int rest = number;
    for (int i = shown; i >= 0; --i) {
        setDigit(group->child(i), rest % 10);
        rest /= 10;
    }
    return true;
}
