/*
 * Writes the network's polylines to a CSV file in the work folder, runs the pgRouting topology
 * script on that file through a shell pipe with the tolerance, and reads back the seconds the
 * script prints on its first line. writeLinesCsv produces the file that timePgRoutingTopology
 * hands to the script, and the file is removed once the script has ended. A failure at any step
 * yields no figure.
 */
#include "pgrouting_peer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace strandel_bench {

namespace {

// One polyline a line: a number (1, 2, ... in the data set's order) and a well-known-
// text line string. Nine significant digits give back every float exactly, so
// pgRouting sees the coordinates the joining sees.
bool writeLinesCsv(const strandel::LineDataSet& network, const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    size_t number = 0;
    for (const strandel::LinePolyline& polyline : network.polylines) {
        // The whole line string is quoted because its points are themselves separated by commas.
        std::fprintf(file, "%zu,\"LINESTRING(", ++number);
        for (size_t i = 0; i < polyline.points.size(); ++i) {
            // A comma precedes every point but the first, giving for example 1,"LINESTRING(0 0,1
            // 2)".
            std::fprintf(file, "%s%.9g %.9g", i == 0 ? "" : ",", polyline.points[i].x, polyline.points[i].y);
        }
        std::fputs(")\"\n", file);
    }
    // The result of fclose is checked because buffered writes can fail only when the file is
    // closed.
    return std::fclose(file) == 0;
}

} // namespace

std::optional<double> timePgRoutingTopology(const strandel::LineDataSet& network, float tolerance,
                                            const std::filesystem::path& workFolder)
{
    const std::filesystem::path lines = workFolder / "pgrouting-lines.csv";
    if (!writeLinesCsv(network, lines)) {
        std::fprintf(stderr, "pgRouting peer: cannot write %s\n", lines.c_str());
        return std::nullopt;
    }
    const std::string command =
        std::string(PGROUTING_TOPOLOGY_SCRIPT) + " '" + lines.string() + "' " + std::to_string(tolerance);
    std::FILE* script = popen(command.c_str(), "r");
    if (script == nullptr) {
        return std::nullopt;
    }
    // Only the script's first line is read, up to 63 characters.
    char text[64] = {};
    const bool read = std::fgets(text, sizeof text, script) != nullptr;
    const int status = pclose(script);
    std::filesystem::remove(lines);
    char* end = nullptr;
    const double seconds = read ? std::strtod(text, &end) : 0;
    // A figure needs a parsed number, exit status 0 and more than zero seconds. The test !(seconds
    // > 0) also rejects NaN.
    if (!read || end == text || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(seconds > 0)) {
        std::fprintf(stderr, "pgRouting peer: no figure for %zu lines\n", network.polylines.size());
        return std::nullopt;
    }
    return seconds;
}

} // namespace strandel_bench
