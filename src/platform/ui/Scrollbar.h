#pragma once
#include "platform/core/Component.h"

/// The value of a vertical scroll bar: 0 = bottom, 1 = top. A ScrollView bound to it follows
/// changes of `value` made by code and writes its own position back.
class Scrollbar : public Component {
public:
    float value = 1;
};
