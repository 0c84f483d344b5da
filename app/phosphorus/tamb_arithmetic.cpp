/*
 * Holds the standalone arithmetic of the phosphorus rating: each function takes plain numbers and
 * returns a number, a class or a word, and none of them keeps state between calls. The
 * single-precision conversion and the user adjustment compare in float because results and entered
 * amounts are held that way, and the rating word walks the rising limits of ratingBands.
 */
#include "phosphorus/tamb_arithmetic.h"

#include "assessment/assessment_record.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <array>
#include <cmath>
#include <limits>

namespace verdalis::phosphorus {

namespace {

// The pounds per acre that make an index of 100.
inline constexpr double poundsAtIndex100 = 4.0;
inline constexpr double indexScale = 100.0;

// Listed from widest to narrowest, so the first class not above a width is the largest such class.
inline constexpr std::array bufferClasses{100, 75, 50, 30, 25, 20, 15, 10, 5, 0};

// The clay curve of the total P factor and the rate of P above the threshold.
inline constexpr double clayQuadratic = 0.0058;
inline constexpr double clayLinear = -0.0784;
inline constexpr double clayConstant = 1.579;
inline constexpr double pRate = 0.002;

inline constexpr double inchesPerFoot = 12.0;
inline constexpr double spacingUnitFeet = 100.0;

// The band above which the subsoil override no longer applies.
inline constexpr RatingBand highBand = ratingBands[2];

} // namespace

float toSingle(double value)
{
    // Infinity and NaN pass through; only a finite value too large for float raises.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        throw ConversionError("Floating point overflow");
    }
    return static_cast<float>(value);
}

float componentIndex(double pounds)
{
    return static_cast<float>(roundHalfEven(pounds / poundsAtIndex100 * indexScale));
}

double totalPFactor(double m3p, double percentClay, double pThreshold)
{
    // k is the clay curve; e.g. 20% clay gives 0.0058·400 − 0.0784·20 + 1.579 = 2.32 − 1.568 +
    // 1.579 = 2.331.
    const double k = clayQuadratic * percentClay * percentClay + clayLinear * percentClay + clayConstant;
    if (m3p > pThreshold) {
        // Only the part up to the threshold is scaled by k; e.g. threshold 50, m3p 80, k 2.331
        // gives 2.331·0.1 + 30·0.002 = 0.2331 + 0.06 = 0.2931.
        return k * (pRate * pThreshold) + (m3p - pThreshold) * pRate;
    }
    return k * (pRate * m3p);
}

int bufferWidthClass(int totalWidth)
{
    if (totalWidth < 0) {
        return totalWidth;
    }
    for (int widthClass : bufferClasses) {
        if (totalWidth >= widthClass) {
            return widthClass;
        }
    }
    // Not reached for a non-negative width, because the last class is 0.
    return 0;
}

bool isListedBufferClass(int widthClass)
{
    for (int listed : bufferClasses) {
        if (widthClass == listed) {
            return true;
        }
    }
    return false;
}

double drainageIndex(double tpMinus12, double depthInches, double spacingFeet)
{
    const double spacing = spacingFeet / spacingUnitFeet;
    // Spacing counts in hundreds of feet and depth in feet less one; e.g. depth 36 in and spacing
    // 50 ft give (3 − 1) / 0.5² = 8 times tpMinus12.
    return tpMinus12 * ((depthInches / inchesPerFoot - 1) / (spacing * spacing));
}

std::optional<double> realPower(double base, double exponent)
{
    const double result = std::pow(base, exponent);
    if (!std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

UserAdjustment userAdjustment(float entered, double tableLb)
{
    // Factor 1 when nothing was entered or the entry equals the table's value once both are in
    // single precision.
    if (entered == assessment::nutrientNotEntered || entered == toSingle(tableLb)) {
        return {};
    }
    // With no table value there is no ratio to take, so a positive entry is used as the factor
    // itself and zero or less marks the source unusable.
    if (tableLb == 0) {
        if (entered > 0) {
            return {entered, false};
        }
        return {0, true};
    }
    // E.g. 30 lb entered against 20 lb in the table scales the coefficients by 1.5.
    return {entered / tableLb, false};
}

std::string_view ratingWord(float total, bool subsoilOverride)
{
    // Above the High limit of 100 the word is the last band's, whatever the override.
    if (total > highBand.upTo) {
        return ratingBands.back().word;
    }
    if (subsoilOverride) {
        return "HIGH";
    }
    for (const RatingBand& band : ratingBands) {
        if (total <= band.upTo) {
            return band.word;
        }
    }
    // A total that compares with no limit (not a number).
    return highBand.word;
}

} // namespace verdalis::phosphorus
