/*
 * Answers reference-table questions for the calculations: where a table lies, one column of a
 * keyed record, and a crop's nitrogen use efficiency. Each lookup takes the cached location from
 * locateTable, reports a failure through dialogs_ or batch_, and returns kLookupError or 0 instead
 * of raising. GetCropNUE uses GetTableLocation for most crops and, through cornNUE, GetTableValue
 * for corn.
 */
#include "assessment/table_lookups.h"

#include "assessment/lookup_messages.h"
#include "assessment/table_lookups_locations.h"
#include "tables/table.h"
#include "util/number_text.h"
#include "util/text_case.h"

#include <exception>
#include <vector>

namespace verdalis {
namespace {

namespace fs = std::filesystem;
namespace messages = lookup_messages;

// Puts the separator only between parts: {"A","B","C"} with ";" gives "A;B;C", one part gives it
// unchanged, none gives "".
std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

} // namespace

std::string TableLookups::GetTableLocation(std::string_view tableName) const
{
    const std::shared_ptr<const TableLocation> location = locateTable(dirs_, tableName);
    // No settings file: kLookupError with no message.
    if (!location) {
        return std::string(kLookupError);
    }
    if (location->exists) {
        return location->resolved.string();
    }
    // The settings name a place but no file is there: always an error dialog, not routed through
    // batch_.
    dialogs_.error(messages::errorLocatingTable(tableName, location->folder));
    return std::string(kLookupError);
}

std::string TableLookups::GetTableValue(std::string_view table, std::string_view column, std::string_view keyField1,
                                        std::string_view keyValue1, std::string_view keyField2,
                                        std::string_view keyValue2, std::string_view keyField3,
                                        std::string_view keyValue3, bool showMessages) const
{
    const std::shared_ptr<const TableLocation> location = locateTable(dirs_, table);
    if (!location) {
        dialogs_.error(messages::kNoTableLocations);
        return std::string(kLookupError);
    }
    if (!location->exists) {
        // The message names the folder of the configured path, not of the case-resolved one.
        dialogs_.error(messages::tableMissing(table, location->configured.parent_path().string()));
        return std::string(kLookupError);
    }

    // Keys 2 and 3 are added only when their field is named; their value may be empty. Example:
    // County/Kent plus Crop/Corn give keyText "County;Crop" and values {"Kent","Corn"}.
    std::vector<std::string> keyFields{std::string(keyField1)};
    std::vector<std::string> keyValues{std::string(keyValue1)};
    if (!keyField2.empty()) {
        keyFields.emplace_back(keyField2);
        keyValues.emplace_back(keyValue2);
    }
    if (!keyField3.empty()) {
        keyFields.emplace_back(keyField3);
        keyValues.emplace_back(keyValue3);
    }
    const std::string keyText = joined(keyFields, ";");

    bool found = false;
    // Starts as kLookupError so a found record without the column leaves it unchanged, which the
    // check below tells apart from a missing record.
    std::string result(kLookupError);
    try {
        Table lookup;
        lookup.open(location->resolvedFolder, location->resolvedName);
        found = lookup.locate(keyText, keyValues, LocateOptions{});
        if (found && lookup.hasField(column)) {
            result = lookup.field(column).asText();
        }
    } catch (const std::exception&) {
        // A table the engine cannot read is reported as a failed search.
        found = false;
    }

    // batch_ decides from showMessages and the batch state whether the text is shown or collected.
    // A single key gets a message naming its field and value; several keys list the fields joined
    // by ";" and the values by ",".
    if (!found) {
        batch_.report(dialogs_,
                      keyFields.size() == 1 ? messages::cannotLocateOneKey(keyField1, keyValue1)
                                            : messages::cannotLocateKeys(keyText, joined(keyValues, ",")),
                      showMessages);
    } else if (result == kLookupError) {
        // A record was found yet the result is still kLookupError, which this treats as the column
        // being absent.
        batch_.report(dialogs_, messages::columnMissing(column), showMessages);
    }
    return result;
}

float TableLookups::GetCropNUE(std::string_view cropName, std::string_view soilManagementGroup,
                               std::string_view county, std::string_view zorvTillageId,
                               std::string_view zorvCropCode) const
{
    // Any name containing "corn" in any letter case, such as "Sweet Corn", takes the fixed values
    // and never reads Crops.db.
    if (toLowerAscii(cropName).find("corn") != std::string::npos) {
        return cornNUE(soilManagementGroup, county, zorvTillageId);
    }
    // The location serves to check that the table exists and, split into folder and name, to open
    // it.
    const std::string location = GetTableLocation("Crops.db");
    if (location == kLookupError) {
        dialogs_.warning(messages::kNoNueTable);
        return 0;
    }
    // Without a crop code there is nothing to search for, so 0 comes back with no warning.
    if (zorvCropCode.empty()) {
        return 0;
    }
    const fs::path path(location);
    Table crops;
    bool found = false;
    try {
        crops.open(path.parent_path(), path.filename().string());
        found = crops.locate("Crop_Code", zorvCropCode);
    } catch (const std::exception&) {
        // An unreadable table has no record for the crop either.
    }
    // A table that failed to open and a missing record get the same warning.
    if (!found) {
        dialogs_.warning(messages::cropNotInNueTable(cropName, zorvCropCode));
        return 0;
    }
    if (!crops.hasField("NUE") || crops.field("NUE").isNull()) {
        dialogs_.warning(messages::kNoNueForCrop);
        return 0;
    }
    // NUE is stored as a percentage: 65 becomes 0.65.
    return static_cast<float>(crops.field("NUE").asFloat() / 100.0);
}

float TableLookups::cornNUE(std::string_view soilManagementGroup, std::string_view county,
                            std::string_view zorvTillageId) const
{
    // A failed lookup returns "error", which matches no province below, so the result falls to
    // 0.55.
    const std::string province = GetTableValue("County_Stations.db", "Province", "County", county);
    if (equalsIgnoringCase(province, "CP")) {
        int32_t group = -1;
        // Text that is not a whole number leaves -1, which is in no listed group, so 0.55.
        if (!tryTextToInteger(soilManagementGroup, group)) {
            group = -1;
        }
        // Example: province CP with group "27" gives 0.4; group "5" gives 0.55.
        const bool lowEfficiencyGroup = group == 1 || group == 2 || group == 3 || group == 27 || group == 28;
        return lowEfficiencyGroup ? 0.4f : 0.55f;
    }
    if (equalsIgnoringCase(province, "M")) {
        return 0.5f;
    }
    if (equalsIgnoringCase(province, "P")) {
        // Tillage identifier "1" gives 0.4; any other, including "0" for no tillage, gives 0.55.
        return zorvTillageId == "1" ? 0.4f : 0.55f;
    }
    return 0.55f;
}

} // namespace verdalis
