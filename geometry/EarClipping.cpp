#include "geometry/EarClipping.h"

#include <cmath>

namespace
{

constexpr int kBudgetPerSquaredCorner = 4;

struct Point2
{
    double x, y;
};

// Twice the signed area of the triangle (a, b, c); positive when it turns anticlockwise.
double Turn(const Point2& a, const Point2& b, const Point2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The corners in the plane the polygon faces, oriented so that the polygon turns
// anticlockwise (positive area).
std::vector<Point2> Project(const std::vector<Vector3>& corners)
{
    double normal[3] = {0.0, 0.0, 0.0};
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3& p = corners[i];
        const Vector3& q = corners[(i + 1) % n];
        normal[0] += (double(p.y) - q.y) * (double(p.z) + q.z);
        normal[1] += (double(p.z) - q.z) * (double(p.x) + q.x);
        normal[2] += (double(p.x) - q.x) * (double(p.y) + q.y);
    }
    int drop = 2;
    if (std::fabs(normal[0]) >= std::fabs(normal[1]) &&
        std::fabs(normal[0]) >= std::fabs(normal[2]))
        drop = 0;
    else if (std::fabs(normal[1]) >= std::fabs(normal[2]))
        drop = 1;
    // Dropping an axis looks at the plane from the positive side of that axis; a polygon
    // whose normal points the other way is mirrored so that it turns anticlockwise.
    const bool mirror = normal[drop] < 0.0;
    std::vector<Point2> points(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double p[3] = {corners[i].x, corners[i].y, corners[i].z};
        const double u = p[(drop + 1) % 3], v = p[(drop + 2) % 3];
        points[i] = {mirror ? -u : u, v};
    }
    return points;
}

bool InsideOrOn(const Point2& p, const Point2& a, const Point2& b, const Point2& c)
{
    return Turn(a, b, p) >= 0.0 && Turn(b, c, p) >= 0.0 && Turn(c, a, p) >= 0.0;
}

bool SamePoint(const Point2& a, const Point2& b)
{
    return a.x == b.x && a.y == b.y;
}

class CEarClipper
{
public:
    explicit CEarClipper(std::vector<Point2> points)
        : m_Points(std::move(points)), m_Next(m_Points.size()), m_Previous(m_Points.size()),
          m_Budget(int64_t(kBudgetPerSquaredCorner) * int64_t(m_Points.size()) *
                   int64_t(m_Points.size()))
    {
        const int32_t n = int32_t(m_Points.size());
        for (int32_t i = 0; i < n; ++i)
        {
            m_Next[i] = (i + 1) % n;
            m_Previous[i] = (i + n - 1) % n;
        }
    }

    std::vector<std::array<int32_t, 3>> Clip()
    {
        std::vector<std::array<int32_t, 3>> triangles;
        int32_t remaining = int32_t(m_Points.size());
        triangles.reserve(size_t(remaining - 2));
        int32_t corner = 0;
        while (remaining > 3)
        {
            corner = FindEar(corner, remaining);
            triangles.push_back({m_Previous[corner], corner, m_Next[corner]});
            const int32_t next = m_Next[corner];
            Remove(corner);
            corner = next;
            --remaining;
        }
        triangles.push_back({m_Previous[corner], corner, m_Next[corner]});
        return triangles;
    }

private:
    // The first ear at or after `start`; when there is none, the corner that turns most.
    int32_t FindEar(int32_t start, int32_t remaining)
    {
        int32_t best = start;
        double bestTurn = -INFINITY;
        int32_t corner = start;
        for (int32_t k = 0; k < remaining; ++k, corner = m_Next[corner])
        {
            const double turn = CornerTurn(corner);
            if (turn > 0.0 && (m_Budget <= 0 || HoldsNoCorner(corner)))
                return corner;
            if (turn > bestTurn)
                bestTurn = turn, best = corner;
        }
        return best;
    }

    double CornerTurn(int32_t corner) const
    {
        return Turn(m_Points[m_Previous[corner]], m_Points[corner], m_Points[m_Next[corner]]);
    }

    bool HoldsNoCorner(int32_t corner)
    {
        const Point2& a = m_Points[m_Previous[corner]];
        const Point2& b = m_Points[corner];
        const Point2& c = m_Points[m_Next[corner]];
        for (int32_t other = m_Next[m_Next[corner]]; other != m_Previous[corner];
             other = m_Next[other])
        {
            --m_Budget;
            const Point2& p = m_Points[other];
            if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c))
                continue; // a corner visited twice (a polygon touching itself)
            if (InsideOrOn(p, a, b, c))
                return false;
        }
        return true;
    }

    void Remove(int32_t corner)
    {
        m_Next[m_Previous[corner]] = m_Next[corner];
        m_Previous[m_Next[corner]] = m_Previous[corner];
    }

    std::vector<Point2> m_Points;
    std::vector<int32_t> m_Next, m_Previous;
    // Corner tests left before ears are taken on their turn alone: a polygon built so that
    // ears are rare would otherwise cost n cubed.
    int64_t m_Budget;
};

} // namespace

std::vector<std::array<int32_t, 3>> ClipEars(const std::vector<Vector3>& corners)
{
    if (corners.size() < 3)
        return {};
    return CEarClipper(Project(corners)).Clip();
}
