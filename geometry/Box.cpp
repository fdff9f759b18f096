#include "geometry/Box.h"

#include <cmath>

#include "geometry/FiniteInput.h"

namespace
{

// 1 / denominator, or 0 where that is not a finite float (a flat or inverted-flat box at the
// start of a creation drag has a zero denominator).
float Reciprocal(float denominator)
{
    if (denominator == 0.0f)
        return 0.0f;
    const float reciprocal = 1.0f / denominator;
    return std::isfinite(reciprocal) ? reciprocal : 0.0f;
}

// One texture coordinate of the cross layout; 0 where the product overflows.
float Scaled(float numerator, float reciprocal)
{
    const float value = numerator * reciprocal;
    return std::isfinite(value) ? value : 0.0f;
}

struct TexLayout
{
    float a0, a1, a2, a3; // column edges across s: widths d, h, d, h
    float b0, b1, b2;     // row edges across t: widths d, w, d
};

TexLayout CrossLayout(float w, float h, float d)
{
    const float A = Reciprocal(2 * h + 2 * d);
    const float B = Reciprocal(w + 2 * d);
    return {Scaled(d, A), Scaled(h + d, A), Scaled(2 * d + h, A), Scaled(2 * h + 2 * d, A),
            Scaled(d, B), Scaled(w + d, B), Scaled(w + 2 * d, B)};
}

// A negative extent mirrors the box along its axis, which turns every corner cycle around;
// with an odd number of them the corners must run the other way for the normals to point out.
bool IsMirrored(float w, float h, float d)
{
    return ((w < 0) + (h < 0) + (d < 0)) % 2 == 1;
}

// The same corners, each with its texture pair, in the opposite cyclic order from corner 0.
Quad Reversed(const Quad& quad)
{
    Quad reversed = quad;
    for (int c = 1; c < 4; ++c)
    {
        reversed.v[c] = quad.v[4 - c];
        reversed.tex[c] = quad.tex[4 - c];
    }
    return reversed;
}

} // namespace

CBox::CBox(float x, float y, float z, float w, float h, float d)
{
    x = ClampToFinite(x), y = ClampToFinite(y), z = ClampToFinite(z);
    w = ClampToFinite(w), h = ClampToFinite(h), d = ClampToFinite(d);
    m_Transform = Matrix4::Translation(x, y, z) * m_Transform;

    for (int i = 0; i < 8; ++i)
        m_Vertices->Add(Vertex{});
    const Vector3 corners[8] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0},
                                {0, 0, d}, {0, h, d}, {w, h, d}, {w, 0, d}};
    for (int i = 0; i < 8; ++i)
        m_Vertices->items[i].pos = corners[i];

    for (int k = 0; k < 6; ++k)
        m_Quads->Add(Quad{});
    const TexLayout l = CrossLayout(w, h, d);
    const Quad faces[6] = {
        {{0, 3, 2, 1}, {}, {}, {{l.a0, l.b1}, {l.a1, l.b1}, {l.a1, l.b0}, {l.a0, l.b0}}},
        {{0, 1, 5, 4}, {}, {}, {{l.a0, l.b1}, {l.a0, l.b2}, {l.a1, l.b2}, {l.a1, l.b1}}},
        {{4, 5, 6, 7}, {}, {}, {{l.a3, l.b1}, {l.a3, l.b0}, {l.a2, l.b0}, {l.a2, l.b1}}},
        {{3, 7, 6, 2}, {}, {}, {{l.a0, l.b0}, {l.a1, l.b0}, {l.a1, 0}, {l.a0, 0}}},
        {{1, 2, 6, 5}, {}, {}, {{l.a1, l.b1}, {l.a2, l.b1}, {l.a2, l.b0}, {l.a1, l.b0}}},
        {{0, 4, 7, 3}, {}, {}, {{l.a0, l.b1}, {l.a0, l.b0}, {0, l.b0}, {0, l.b1}}},
    };
    const bool mirrored = IsMirrored(w, h, d);
    for (int k = 0; k < 6; ++k)
        m_Quads->items[k] = mirrored ? Reversed(faces[k]) : faces[k];

    ComputeFaceNormals();
    ComputeVertexNormals();
}
