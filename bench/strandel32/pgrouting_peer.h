// pgRouting as the peer of the joining: pgr_createTopology, which also snaps line ends
// within a tolerance into shared vertices, timed on the same generated network by
// pgrouting_topology.sh in a throw-away PostgreSQL.
#pragma once

#include "line_data_set_io.h"

#include <filesystem>
#include <optional>

namespace strandel_bench {

// The seconds pgr_createTopology took on the network's polylines at the tolerance, or
// nothing when there is no figure (PostgreSQL with pgRouting missing, or the run
// failed; the script's reason is on standard error).
std::optional<double> timePgRoutingTopology(const strandel::LineDataSet& network, float tolerance,
                                            const std::filesystem::path& workFolder);

} // namespace strandel_bench
