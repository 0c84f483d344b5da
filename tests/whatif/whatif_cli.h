// Running the real verdalis-cli on a program folder from the what-if tests,
// and reading its CSV.
#pragma once

#include "command_run.h"
#include "program_folder.h"
#include "tables/csv_reader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis::testing {

// Single quotes keep text with spaces, such as the record name, together as one shell word.
inline std::string shellQuoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Splits on newlines. Text ending in a newline yields no empty last entry, because getline stops
// at the end of the stream.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        all.push_back(line);
    }
    return all;
}

// A plain split on commas without quote handling. getline drops an empty field after a final
// comma, so one is added back: "a,b," gives {"a", "b", ""}.
inline std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> all;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
        all.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        all.emplace_back();
    }
    return all;
}

inline std::string fileBytes(const std::string& path)
{
    // Read in binary mode so that before-and-after comparisons see the exact bytes.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The records of a CSV text, its header first.
inline std::vector<std::vector<std::string>> csvRecords(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    CsvReader reader(text, "output");
    // Each record is copied into the result; the header comes back as the first one.
    for (std::vector<std::string> record; reader.next(record);) {
        records.push_back(record);
    }
    return records;
}

// verdalis-cli with the arguments on the program folder.
inline CommandResult runCli(const std::string& arguments, const ProgramFolder& folder)
{
    // With VERDALIS_BINARY_DIR unset, the command becomes ./bin/verdalis-cli, relative to the
    // working directory.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    return runWithErrors(shellQuoted(std::string(binary != nullptr ? binary : ".") + "/bin/verdalis-cli") + " " + arguments
               + " --program-dir " + shellQuoted(folder.dir()));
}

} // namespace verdalis::testing
