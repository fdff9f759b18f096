#pragma once

#include "geometry/SelectionProperties.h"

// What the Properties window asks of the program: the numbers of the selection as it is now,
// and a typed value applied to it.
class CPropertyEdits
{
public:
    // What the selection shows; nothing when there is none.
    virtual PropertyValues SelectionProperties() = 0;
    // Applies `value` to the selection's `row` along `axis` (0 X, 1 Y, 2 Z), as one step that
    // can be taken back; false, with nothing changed, when it is refused.
    virtual bool ApplyProperty(PropertyRow row, int axis, double value) = 0;

protected:
    ~CPropertyEdits() = default;
};
