// The numerical examples published for the formula sets we follow: Snyder,
// Map Projections — A Working Manual (USGS PP 1395, 1987), and the EPSG
// guidance note 7-2, with the check of one example: forward to the published
// coordinates (and scale), and the inverse of the published coordinates back
// to the point. Shared by the unit tests and the Windows test program.
#pragma once

#include <string>
#include <vector>

#include "params.h"

namespace vantor_test {

struct PublishedExample {
  const char* source;
  int projection;
  Parameters parameters;
  double latitude, longitude;  // degrees
  double easting, northing;
  double scale;                 // 0 where the example gives none or we compute none
  // The last published digit in metres; the inverse is held to the same
  // distance on the ground.
  double rounding;
};

std::vector<PublishedExample> published_examples();

// What the library gets wrong on the example, one line each; empty when it
// reproduces the example.
std::vector<std::string> published_example_faults(const PublishedExample& example);

}  // namespace vantor_test
