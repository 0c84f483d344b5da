/*
 * Holds the worked examples for the vantor32 projections and checks one of them against the
 * library. Each entry is built from an ellipsoid and a list of numbered parameter slots through
 * make_parameters. published_example_faults works on a copy of those parameters. It prepares the
 * copy with proj_consts, projects the published point forward, and compares the easting, northing
 * and, where one is given, the scale. It then takes the published coordinates back through the
 * inverse and measures how far the result lands from the point. Every mismatch becomes one line of
 * text, so an empty list means the example is reproduced.
 */
#include "published_examples.h"

#include <cmath>
#include <cstdio>

#include "vantor32.h"

namespace vantor_test {

namespace {

// Converts the tolerance in metres into degrees of arc for the inverse check; for example, 0.1 m /
// 111000 ≈ 9.0e-7 degrees.
constexpr double kMetresPerDegree = 111000;

// Degrees, minutes and seconds to degrees.
double dms(double degrees, double minutes, double seconds) { return degrees + minutes / 60 + seconds / 3600; }

// The %.9g format prints nine significant digits, enough to show misses well below the published
// rounding; snprintf cuts anything longer than the buffer.
std::string describe(const char* what, double got, double expected) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: %.9g, published %.9g", what, got, expected);
  return line;
}

}  // namespace

// The angles in the parameter slots go through deg, while the point's latitude and longitude stay
// in degrees and are converted where they are checked. A scale of 0 turns the scale check off, and
// the last number of each entry is the tolerance in metres.
std::vector<PublishedExample> published_examples() {
  // E only shortens the repeated make_parameters call.
  const auto E = [](const Ellipsoid& ellipsoid, Slots slots) { return make_parameters(ellipsoid, slots); };
  // The two Amersfoort entries share parameters and coordinates under two projection codes, so
  // both must give the same published answer.
  return {
      {"Snyder ch. 8, Transverse Mercator", VANTOR32_TRANSVERSE_MERCATOR,
       E(kClarke1866, {{4, 0}, {5, deg(-75)}, {10, 0.9996}}), 40.5, -73.5, 127106.5, 4484124.4, 0.9997989, 0.1},
      {"Snyder ch. 7, Mercator", VANTOR32_MERCATOR, E(kClarke1866, {{4, 0}, {5, deg(-180)}}), 35, -75, 11688673.7,
       4139145.6, 0, 0.1},
      {"Snyder ch. 15, Lambert Conformal Conic", VANTOR32_LAMBERT_TWO_PARALLEL,
       E(kClarke1866, {{2, deg(33)}, {3, deg(45)}, {4, deg(23)}, {5, deg(-96)}}), 35, -75, 1894410.9, 1564649.5,
       0.9970171, 0.1},
      {"Snyder ch. 14, Albers", VANTOR32_ALBERS,
       E(kClarke1866, {{2, deg(29.5)}, {3, deg(45.5)}, {4, deg(23)}, {5, deg(-96)}}), 35, -75, 1885472.7, 1535925.0,
       0.9915546, 0.1},
      {"Snyder ch. 18, Polyconic", VANTOR32_POLYCONIC, E(kClarke1866, {{4, deg(30)}, {5, deg(-96)}}), 40, -75,
       1776774.5, 1319657.8, 0, 0.1},
      {"Snyder ch. 21, polar stereographic", VANTOR32_POLAR_STEREOGRAPHIC,
       E(kInternational, {{4, deg(-71)}, {5, deg(-100)}, {10, 1}}), -75, 150, -1540033.6, -560526.4, 0, 0.1},
      {"Snyder ch. 21, oblique stereographic", VANTOR32_STEREOGRAPHIC,
       E(kClarke1866, {{4, deg(40)}, {5, deg(-100)}, {10, 0.9999}}), 30, -90, 971630.8, -1063049.3, 0, 0.1},
      {"Snyder ch. 24, Lambert Azimuthal Equal-Area", VANTOR32_AZIMUTHAL_EQUAL_AREA,
       E(kClarke1866, {{4, deg(40)}, {5, deg(-100)}}), 30, -110, -965932.1, -1056814.9, 0, 0.1},
      {"Snyder ch. 25, Azimuthal Equidistant for Guam", VANTOR32_AZIMUTHAL_EQUIDISTANT,
       E(kClarke1866,
         {{4, deg(dms(13, 28, 20.87887))}, {5, deg(dms(144, 44, 55.50254))}, {8, 50000}, {9, 50000}}),
       dms(13, 20, 20.53846), dms(144, 38, 7.19265), 37712.48, 35242.00, 0, 0.01},
      {"Snyder ch. 13, Cassini", VANTOR32_CASSINI, E(kClarke1866, {{4, deg(40)}, {5, deg(-75)}}), 43, -73,
       163071.1, 335127.6, 0, 0.1},
      {"Snyder ch. 30, Sinusoidal", VANTOR32_SINUSOIDAL, E(kClarke1866, {{5, deg(-90)}}), -50, -75, 1075471.5,
       -5540628.0, 0, 0.1},
      {"EPSG 7-2, Oblique Stereographic (Amersfoort / RD New), double stereographic",
       VANTOR32_DOUBLE_STEREOGRAPHIC,
       E(kBessel, {{4, deg(dms(52, 9, 22.178))}, {5, deg(dms(5, 23, 15.5))}, {10, 0.9999079}, {8, 155000},
                   {9, 463000}}),
       53, 6, 196105.283, 557057.739, 0, 0.001},
      {"EPSG 7-2, Oblique Stereographic (Amersfoort / RD New)", VANTOR32_EUROPEAN_STEREOGRAPHIC,
       E(kBessel, {{4, deg(dms(52, 9, 22.178))}, {5, deg(dms(5, 23, 15.5))}, {10, 0.9999079}, {8, 155000},
                   {9, 463000}}),
       53, 6, 196105.283, 557057.739, 0, 0.001},
      {"EPSG 7-2, Hotine Oblique Mercator variant A (Timbalai 1948 / RSO Borneo)", VANTOR32_HOTINE_AZIMUTH,
       E(kEverest1967, {{4, deg(4)}, {5, deg(115)}, {6, deg(dms(53, 18, 56.9537))}, {7, deg(dms(53, 7, 48.3685))},
                        {10, 0.99984}}),
       dms(5, 23, 14.1129), dms(115, 48, 19.8196), 679245.73, 596562.78, 0, 0.01},
  };
}

std::vector<std::string> published_example_faults(const PublishedExample& example) {
  // The checks work on a copy, so the calls below never change the example in the table.
  Parameters p = example.parameters;
  // Stops at once on a nonzero return, since the forward and inverse calls would otherwise run on
  // parameters that were not prepared.
  if (proj_consts(example.projection, p.data()) != 0) return {"proj_consts failed"};
  double northing = 0, easting = 0, scale = 0;
  // The outputs come back northing before easting. The nullptr skips one output that is not
  // checked here, and the scale is the last one.
  if (proj_forward(example.projection, p.data(), deg(example.latitude), deg(example.longitude), &northing, &easting,
                   nullptr, &scale) != 0) {
    return {"proj_forward failed"};
  }
  std::vector<std::string> faults;
  // Snyder worked with rounded intermediate values: one unit of the last
  // published digit.
  const double tolerance = example.rounding;
  // The test is written as a negated <=, so a NaN result also counts as a fault, because every
  // comparison with NaN is false.
  if (!(std::abs(easting - example.easting) <= tolerance)) {
    faults.push_back(describe("easting", easting, example.easting));
  }
  if (!(std::abs(northing - example.northing) <= tolerance)) {
    faults.push_back(describe("northing", northing, example.northing));
  }
  // The scale is checked only where the example gives one, to 1e-7, one unit in the seventh
  // decimal as in 0.9997989.
  if (example.scale > 0 && !(std::abs(scale - example.scale) <= 1e-7)) {
    faults.push_back(describe("scale", scale, example.scale));
  }

  double latitude = 0, longitude = 0;
  // The inverse starts from the published coordinates, not the computed ones, so a forward miss
  // does not leak into this check.
  if (proj_inverse(example.projection, p.data(), example.northing, example.easting, &latitude, &longitude, nullptr,
                   nullptr) != 0) {
    faults.push_back("proj_inverse failed");
    // Returns without the distance check, since latitude and longitude would still hold their
    // starting zeros.
    return faults;
  }
  // The library's angles are turned back into degrees so they can be compared with the table.
  const double miss = angular_difference(to_deg(latitude), to_deg(longitude), example.latitude, example.longitude);
  // For example, a rounding of 0.001 m allows about 9.0e-9 degrees.
  if (!(miss <= tolerance / kMetresPerDegree)) {
    char line[120];
    std::snprintf(line, sizeof line, "inverse lands %.3g degrees from the published point", miss);
    faults.push_back(line);
  }
  return faults;
}

}  // namespace vantor_test
