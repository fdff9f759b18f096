// Ear clipping: every polygon, convex or not, in any plane and either winding, becomes n - 2
// triangles that wind as it does and cover it exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/EarClipping.h"

namespace
{

struct PolygonCase
{
    const char* name;
    std::vector<Vector3> corners;
};

// The polygon in the plane z = 0 when its corners are given as (x, y), else turned into the
// plane x = 2 (as (2, x, y)).
std::vector<Vector3> Flat(std::initializer_list<std::array<float, 2>> points, bool upright)
{
    std::vector<Vector3> corners;
    for (const auto& p : points)
        corners.push_back(upright ? Vector3{2.0f, p[0], p[1]} : Vector3{p[0], p[1], 0.0f});
    return corners;
}

std::vector<Vector3> Reversed(std::vector<Vector3> corners)
{
    std::reverse(corners.begin(), corners.end());
    return corners;
}

// Signed twice-area in the plane the test polygon lies in.
double Area(const Vector3& a, const Vector3& b, const Vector3& c, bool upright)
{
    auto u = [upright](const Vector3& p) { return double(upright ? p.y : p.x); };
    auto v = [upright](const Vector3& p) { return double(upright ? p.z : p.y); };
    return (u(b) - u(a)) * (v(c) - v(a)) - (v(b) - v(a)) * (u(c) - u(a));
}

double PolygonArea(const std::vector<Vector3>& corners, bool upright)
{
    double sum = 0.0;
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        sum += Area(corners[0], corners[i], corners[i + 1], upright);
    return sum;
}

const std::initializer_list<std::array<float, 2>> kPentagon = {
    {0, 0}, {2, 0}, {3, 1.5f}, {1, 3}, {-1, 1.5f}};
// An L whose reflex corner makes a fan from the first corner leave the polygon.
const std::initializer_list<std::array<float, 2>> kEll = {{1, 1}, {0, 2},    {0, 0},
                                                          {2, 0}, {2, 0.5f}, {1, 0.5f}};
const std::initializer_list<std::array<float, 2>> kStar = {
    {0, 3},     {0.7f, 1}, {3, 1},         {1.2f, -0.4f}, {2, -3},
    {0, -1.2f}, {-2, -3},  {-1.2f, -0.4f}, {-3, 1},       {-0.7f, 1}};
const std::initializer_list<std::array<float, 2>> kComb = {
    {0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
const std::initializer_list<std::array<float, 2>> kCollinear = {{0, 0}, {1, 0}, {2, 0},
                                                                {2, 2}, {1, 2}, {0, 2}};

class EarClippingCase : public testing::TestWithParam<std::pair<PolygonCase, bool>>
{
};

TEST_P(EarClippingCase, CoversThePolygonWithTrianglesOfItsWinding)
{
    const std::vector<Vector3>& corners = GetParam().first.corners;
    const bool upright = GetParam().second;
    const auto triangles = ClipEars(corners);
    ASSERT_EQ(triangles.size(), corners.size() - 2);
    const double whole = PolygonArea(corners, upright);
    double sum = 0.0;
    std::vector<int> uses(corners.size(), 0);
    for (const auto& t : triangles)
    {
        for (int32_t corner : t)
        {
            ASSERT_GE(corner, 0);
            ASSERT_LT(size_t(corner), corners.size());
            ++uses[size_t(corner)];
        }
        const double area = Area(corners[t[0]], corners[t[1]], corners[t[2]], upright);
        // Same sign as the polygon (or degenerate, for collinear corners): no triangle is
        // turned over, so equal sums mean no two overlap and none reaches outside.
        EXPECT_GE(area * whole, 0.0) << GetParam().first.name;
        sum += area;
    }
    EXPECT_NEAR(sum, whole, 1e-9 * std::fabs(whole)) << GetParam().first.name;
    for (int count : uses)
        EXPECT_GE(count, 1) << GetParam().first.name << ": a corner left out";
}

std::vector<std::pair<PolygonCase, bool>> Cases()
{
    std::vector<std::pair<PolygonCase, bool>> cases;
    for (bool upright : {false, true})
        for (const auto& [name, points] :
             std::vector<std::pair<const char*, std::initializer_list<std::array<float, 2>>>>{
                 {"pentagon", kPentagon},
                 {"ell", kEll},
                 {"star", kStar},
                 {"comb", kComb},
                 {"collinear", kCollinear}})
        {
            cases.push_back({{name, Flat(points, upright)}, upright});
            cases.push_back({{name, Reversed(Flat(points, upright))}, upright});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Polygons, EarClippingCase, testing::ValuesIn(Cases()));

TEST(EarClipping, SelfCrossingAndRepeatedCornersStillGiveNMinusTwoTriangles)
{
    const std::vector<std::vector<Vector3>> polygons = {
        {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {1, 3, 0}},             // a bow tie
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},             // a repeated corner
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}; // one point
    for (const auto& polygon : polygons)
        EXPECT_EQ(ClipEars(polygon).size(), polygon.size() - 2);
}

} // namespace
