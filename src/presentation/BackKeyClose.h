#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

/// Marks a popup that the Esc key (the desktop's back key) closes. The hub closes the topmost
/// shown one per press: `close` when set, else the popup's panel (child 0) shrinks away with
/// popupScaleOff when it has a PopupOffReceiver, else the popup is hidden.
class BackKeyClose : public Behaviour {
public:
    std::function<void()> close;

    /// Closes the popup as described above.
    void closePopup();

    /// The topmost shown one (drawn last: the latest screen canvas in draw order, the latest object
    /// in tree order within it), other than `except`; null when none is shown. Looks only at the
    /// shown ones, which register themselves, so asking every frame costs no walk of the tree.
    static BackKeyClose* topmost(const GameObject* except = nullptr);

    void onEnable() override;
    void onDisable() override;
};
