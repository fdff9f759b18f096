#pragma once

#include <cfloat>
#include <cmath>

// The creation tools pass sizes and radii straight from the ground point under the cursor,
// which grows without limit as the cursor ray turns parallel to the ground. The primitives
// clamp their inputs to the finite float range (NaN becomes 0) so that no infinity or NaN
// reaches a position, a normal or a transform.
inline float ClampToFinite(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::fmax(-FLT_MAX, std::fmin(FLT_MAX, value));
}
