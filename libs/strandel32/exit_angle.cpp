// The angle is estimated in double precision close enough that, away from the few
// doubles that lie near a point halfway between two floats, the estimate and the
// library's result round to the same float; only there does the library decide.
//
// With t the smaller of |dy| and |dx| over the larger (in [0, 1]) and k/8 the nearest
// eighth, atan(t) = atan(k/8) + atan(v), v = (t - k/8) / (1 + t k/8), |v| <= 1/16. The
// series of atan(v) up to v^11 leaves out less than 2e-17; the roundings of the two
// divisions, the table and the quadrant steps (pi/2 - a, pi - a) add less than 1e-15.
// The library's result is within an ulp of the true angle (2.2e-16 near pi). Where both
// ends of the estimate +- kMargin round to the same float, every number between them
// does, the library's result included. Elsewhere (a float boundary within the margin,
// angles too small for an absolute margin, zero, infinite or NaN differences) the
// library is asked.
#include "exit_angle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace strandel {

namespace {

constexpr double kMargin = 1e-11;  // thousands of times the estimate's error
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
// atan(k/8), k = 0 .. 8
constexpr std::array<double, 9> kAtanOfEighths = {
    0.0,
    0.12435499454676144,
    0.24497866312686414,
    0.35877067027057225,
    0.4636476090008061,
    0.5585993153435624,
    0.6435011087932844,
    0.7188299996216245,
    0.7853981633974483,
};

// atan(t) for t in [0, 1], within 1e-15.
double atanOfRatio(double t)
{
    const int eighths = static_cast<int>(t * 8 + 0.5);
    const double nearest = eighths * 0.125;
    // Lines along the axes, as in street grids, mostly need no second division.
    const double v = eighths == 0 ? t : (t - nearest) / (1 + t * nearest);
    const double s = v * v;
    const double series = v + v * s * (-1.0 / 3 + s * (1.0 / 5 + s * (-1.0 / 7 + s * (1.0 / 9 + s * (-1.0 / 11)))));
    return kAtanOfEighths[static_cast<size_t>(eighths)] + series;
}

} // namespace

float atan2AsFloat(double dy, double dx)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (!(ax > 0 && ay > 0 && ax < kInfinity && ay < kInfinity)) {
        return static_cast<float>(std::atan2(dy, dx));
    }
    // The quadrant steps are as good as random: taken by table lookups, not branches
    // (compilers branch on a conditional choice of two doubles).
    constexpr std::array<double, 2> kSteps[] = {{0.0, kHalfPi}, {0.0, kPi}};  // none, pi/2 - a; none, pi - a
    constexpr std::array<double, 2> kSigns = {1.0, -1.0};
    const size_t steep = ay > ax ? 1 : 0;
    const size_t leftwards = dx < 0 ? 1 : 0;
    double angle = atanOfRatio(std::min(ax, ay) / std::max(ax, ay));
    angle = kSteps[0][steep] + kSigns[steep] * angle;
    angle = kSteps[1][leftwards] + kSigns[leftwards] * angle;
    angle = std::copysign(angle, dy);
    const auto below = static_cast<float>(angle - kMargin);
    if (below == static_cast<float>(angle + kMargin)) {
        return below;
    }
    return static_cast<float>(std::atan2(dy, dx));
}

} // namespace strandel
