// Working tables held in memory for the length of a run. A list run
// rebuilds the nutrient dialog's working table for every record; writing
// it each time would cost more than the calculations. While a table is
// held, its posts and deletes change the process's copy only, and its file
// stays as it was last created, so that it is still found and opened; the
// newest content is written once when the hold ends. A crash loses the
// held changes, which only the run itself needed.
#pragma once

#include <filesystem>
#include <vector>

namespace verdalis {

class HeldTables {
public:
    explicit HeldTables(std::vector<std::filesystem::path> paths);
    // Writes the held tables that changed; a table that cannot be written
    // keeps its old file (the run that needed it is over).
    ~HeldTables();
    HeldTables(const HeldTables&) = delete;
    HeldTables& operator=(const HeldTables&) = delete;

private:
    std::vector<std::filesystem::path> paths_;
};

} // namespace verdalis
