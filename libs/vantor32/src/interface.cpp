// The exported C interface: name lookups, validation of the input slots
// before the constants are derived, the numerical convergence, and the fault
// guard around every computation.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "fault_guard.h"
#include "projection.h"

namespace vantor {
namespace {

// A latitude step in radians; the convergence is estimated by stepping northward by this much.
constexpr double kConvergenceStep = 0.0001;            // radians of latitude
// Two values closer than this count as one point in the two-point fit check.
constexpr double kTwoPointTolerance = 1e-7;            // coinciding control points
constexpr int16_t kSuccess = 0;
constexpr int16_t kFailure = 1;

// Every kProjectionTable lookup is guarded by this range check.
bool known(int32_t projection) { return projection >= 0 && projection < VANTOR32_PROJECTION_COUNT; }

template <size_t count>
bool one_of(int32_t projection, const int32_t (&list)[count]) {
  for (int32_t member : list) {
    if (member == projection) return true;
  }
  return false;
}

constexpr int32_t kNeedScaleFactor[] = {
    VANTOR32_TRANSVERSE_MERCATOR, VANTOR32_HOTINE_TWO_POINT,       VANTOR32_HOTINE_AZIMUTH,
    VANTOR32_LAMBERT_ONE_PARALLEL, VANTOR32_STEREOGRAPHIC,         VANTOR32_POLAR_STEREOGRAPHIC,
    VANTOR32_DOUBLE_STEREOGRAPHIC, VANTOR32_EUROPEAN_STEREOGRAPHIC};
constexpr int32_t kNeedDistinctParallels[] = {VANTOR32_HOTINE_TWO_POINT, VANTOR32_LAMBERT_TWO_PARALLEL,
                                              VANTOR32_ALBERS, VANTOR32_EQUIDISTANT_CONIC,
                                              VANTOR32_IMW_POLYCONIC};
constexpr int32_t kNeedNonZeroParallel[] = {VANTOR32_LAMBERT_ONE_PARALLEL, VANTOR32_BONNE};

bool coincide(double first, double second) { return std::fabs(first - second) < kTwoPointTolerance; }

// The checks that come before the constants are derived, in their order.
bool inputs_acceptable(int32_t projection, const double* p) {
  // Rejected only when a, e and radius are all zero; any one nonzero slot passes.
  if (p[in::a] == 0 && p[in::e] == 0 && p[in::radius] == 0) return false;
  if (one_of(projection, kNeedScaleFactor) && p[in::k0] == 0) return false;
  if (projection == VANTOR32_SPACE_OBLIQUE_MERCATOR &&
      (p[in::orbit_axis] == 0 || p[in::orbit_eccentricity] == 0 || p[in::earth_period] == 0 ||
       p[in::satellite_period] == 0)) {
    return false;
  }
  if (one_of(projection, kNeedNonZeroParallel) && p[in::phi0] == 0) return false;
  // Rejected only when all three parallels are exactly equal; phi0 == phi1 with a different phi2
  // passes.
  if (one_of(projection, kNeedDistinctParallels) && p[in::phi0] == p[in::phi1] && p[in::phi1] == p[in::phi2]) {
    return false;
  }
  // Fails when the two target points coincide in both northing and easting, or when the two
  // geographic points coincide in both latitude and longitude, each within kTwoPointTolerance.
  if (projection == VANTOR32_TWO_POINT_FIT &&
      ((coincide(p[in::target1_n], p[in::target2_n]) && coincide(p[in::target1_e], p[in::target2_e])) ||
       (coincide(p[in::phi1], p[in::phi2]) && coincide(p[in::lambda1], p[in::lambda2])))) {
    return false;
  }
  return true;
}

// The direction on the grid of a small northward step from (latitude,
// longitude), measured from the point (northing, easting).
void store_numerical_convergence(const ProjectionRow& row, double* p, double latitude, double longitude,
                                 double northing, double easting, double* convergence, double* scale) {
  double stepped_n = 0, stepped_e = 0;
  // The step's grid direction is measured from grid north and negated. For example, a step moving
  // 1 east and 1 north gives -atan2(1, 1) = -π/4, and a purely northward step gives 0.
  row.routines->forward(p, latitude + kConvergenceStep, longitude, &stepped_n, &stepped_e, convergence, scale);
  *convergence = -std::atan2(stepped_e - easting, stepped_n - northing);
}

int16_t fail_point(double* first, double* second, double* convergence, double* scale) {
  // All four outputs, required and optional alike, go through put with 0 before the failure is
  // reported.
  for (double* output : {first, second, convergence, scale}) put(output, 0);
  return kFailure;
}

bool wants_numerical_convergence(const ProjectionRow& row, const double* convergence) {
  // True only when the caller passed a convergence output and the table marks this projection's
  // convergence as numerical.
  return convergence && row.convergence == Convergence::numerical;
}

// What proj_forward and proj_inverse share: the cleared optional outputs,
// the checks, the guarded computation and the outputs of a failure.
template <class Computation>
int16_t transform_point(int32_t projection, double* parameters, double* first, double* second,
                        double* convergence, double* scale, Computation&& computation) {
  // Cleared before any check, so every return path has passed the optional outputs through put
  // with 0.
  put(convergence, 0);
  put(scale, 0);
  // An unknown projection returns at once; first and second are left untouched.
  if (!known(projection)) return kFailure;
  if (!parameters || !first || !second) return fail_point(first, second, convergence, scale);
  const ProjectionRow& row = kProjectionTable[projection];
  // When the guarded computation does not complete, all four outputs are zeroed and failure is
  // returned.
  return run_guarded([&] { computation(row); }) ? kSuccess : fail_point(first, second, convergence, scale);
}

}  // namespace
}  // namespace vantor

using vantor::kFailure;
using vantor::kProjectionTable;
using vantor::kSuccess;

extern "C" {

int16_t VANTOR32_CALL proj_name(int32_t projection, char* buffer, int32_t length) {
  // length must be at least 1 to leave room for the terminator.
  if (!vantor::known(projection) || !buffer || length < 1) return kFailure;
  std::strncpy(buffer, kProjectionTable[projection].name, static_cast<size_t>(length));
  // strncpy leaves a name that fills the buffer unterminated, so the last byte is forced to '\0';
  // with length 4, at most three characters of the name are kept.
  buffer[length - 1] = '\0';
  return kSuccess;
}

const char* VANTOR32_CALL GetOldProjectionName(int32_t projection) {
  // Unknown codes get kUnknownProjectionName instead of a null pointer.
  return vantor::known(projection) ? kProjectionTable[projection].name : vantor::kUnknownProjectionName;
}

int16_t VANTOR32_CALL proj_consts(int32_t projection, double* parameters) {
  if (!vantor::known(projection) || !parameters) return kFailure;
  // The checks run before the constants routine, so a rejected set of slots never reaches it.
  if (!vantor::inputs_acceptable(projection, parameters)) return kFailure;
  const auto& row = kProjectionTable[projection];
  // The constants routine takes the same parameters array that proj_forward and proj_inverse later
  // receive.
  return vantor::run_guarded([&] { row.routines->constants(parameters); }) ? kSuccess : kFailure;
}

int16_t VANTOR32_CALL proj_forward(int32_t projection, double* parameters, double latitude, double longitude,
                                   double* northing, double* easting, double* convergence, double* scale) {
  return vantor::transform_point(projection, parameters, northing, easting, convergence, scale,
                                 [&](const vantor::ProjectionRow& row) {
                                   // When the convergence is numerical, whatever convergence the
                                   // forward routine writes here is replaced just below.
                                   row.routines->forward(parameters, latitude, longitude, northing, easting,
                                                         convergence, scale);
                                   if (vantor::wants_numerical_convergence(row, convergence)) {
                                     vantor::store_numerical_convergence(row, parameters, latitude, longitude,
                                                                         *northing, *easting, convergence, scale);
                                   }
                                 });
}

int16_t VANTOR32_CALL proj_inverse(int32_t projection, double* parameters, double northing, double easting,
                                   double* latitude, double* longitude, double* convergence, double* scale) {
  return vantor::transform_point(projection, parameters, latitude, longitude, convergence, scale,
                                 [&](const vantor::ProjectionRow& row) {
                                   row.routines->inverse(parameters, northing, easting, latitude, longitude,
                                                         convergence, scale);
                                   // The estimate steps forward from the computed latitude and
                                   // longitude and measures from the given northing and easting.
                                   if (vantor::wants_numerical_convergence(row, convergence)) {
                                     vantor::store_numerical_convergence(row, parameters, *latitude, *longitude,
                                                                         northing, easting, convergence, scale);
                                   }
                                 });
}

// Returns 1 for any argument.
int16_t VANTOR32_CALL WEP(int32_t) { return 1; }

}  // extern "C"
