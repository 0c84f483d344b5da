/*
 * Reads the coefficients of one nutrient source by reopening NutrientSources.db through the table
 * lookups on each call and locating the row by its Description. The five numeric getters share
 * sourceNumber, which reports the source's name followed by a column-specific note and gives -1
 * when the table's location is not found or the row is missing. The type getter gives the lookup
 * error text instead, and the P2O5 factor gives 0 with no message. The crop list helpers check for
 * their table file in the given folder before reading names from it.
 */
#include "phosphorus/nutrient_source_table.h"

#include "phosphorus/nutrient_texts.h"
#include "phosphorus/table_access.h"
#include "assessment/reference_lists.h"
#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace verdalis::phosphorus {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view sourceTable = "NutrientSources.db";
constexpr std::string_view nameColumn = "Description";
constexpr double sourceNotFound = -1;
// The method whose P2O5 stays on the surface.
constexpr int surfaceAppliedMethod = 6;

} // namespace

std::string NutrientSourceTable::GetFertilizerType(const std::string& name)
{
    auto sources = openLocatedTable(lookups_, sourceTable);
    if (sources && sources->locate(nameColumn, name)) {
        return sources->field("Type").asText();
    }
    // Each not-found note begins with spaces, so the message reads as the name, a gap, then the
    // note.
    dialogs_.error(name + std::string(texts::typeNotFound));
    // kLookupError is the same text openLocatedTable compares locations against, so a missing type
    // comes back as that error text and not as an empty string.
    return std::string(kLookupError);
}

double NutrientSourceTable::sourceNumber(const std::string& name, std::string_view column,
                                         std::string_view notFoundNote)
{
    auto sources = openLocatedTable(lookups_, sourceTable);
    if (sources && sources->locate(nameColumn, name)) {
        return sources->field(column).asFloat();
    }
    dialogs_.error(name + std::string(notFoundNote));
    return sourceNotFound;
}

double NutrientSourceTable::GetFertilizerP205(const std::string& name)
{
    return sourceNumber(name, "lb_P2O5", texts::p2o5NotFound);
}

double NutrientSourceTable::GetFertilizerSolubleP(const std::string& name)
{
    return sourceNumber(name, "Soluble_P", texts::solublePNotFound);
}

double NutrientSourceTable::GetFertilizerNonSolubleP(const std::string& name)
{
    return sourceNumber(name, "NonSoluble_P", texts::nonSolublePNotFound);
}

double NutrientSourceTable::GetFertilizerSPAF(const std::string& name)
{
    return sourceNumber(name, "SPAF", texts::spafNotFound);
}

double NutrientSourceTable::GetFertilizerNonSPAF(const std::string& name)
{
    return sourceNumber(name, "NonSPAF", texts::nonSpafNotFound);
}

double NutrientSourceTable::GetFertilizerP205Factor(const std::string& name, int methodId)
{
    auto sources = openLocatedTable(lookups_, sourceTable);
    // Unlike the other getters, a missing table or row here shows no message and yields 0.
    if (!sources || !sources->locate(nameColumn, name)) {
        return 0;
    }
    // Any method id other than 6, including one the table does not know, reads the injected
    // column.
    return sources->field(methodId == surfaceAppliedMethod ? "Surface Applied" : "Injected or Incorporated")
        .asFloat();
}

void GetCropStrings(const std::string& cropTablesDir, ui::Dialogs& dialogs, std::vector<std::string>& list)
{
    // The path is found through resolveCaseInsensitive before the existence check, and a missing
    // file is reported and leaves the list untouched.
    if (!pathExists(resolveCaseInsensitive(cropTablesDir, "Crops.db"))) {
        dialogs.error(texts::cropTableMissing);
        return;
    }
    // Names are appended after whatever the list already holds; the list is not cleared first.
    std::ranges::move(assessment::readCropNames(cropTablesDir), std::back_inserter(list));
}

void GetCoverCropStrings(const std::string& cropTablesDir, std::vector<std::string>& list)
{
    // A missing cover crop table leaves the list as it was and shows nothing, unlike the crop
    // table.
    if (pathExists(resolveCaseInsensitive(cropTablesDir, "CoverCropTable.dbf"))) {
        std::ranges::move(assessment::readCoverCropNames(cropTablesDir), std::back_inserter(list));
    }
}

} // namespace verdalis::phosphorus
