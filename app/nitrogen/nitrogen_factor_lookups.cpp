/*
 * Supplies the nitrogen factors from reference tables. The yield and the N factor share one
 * two-table walk that differs only by the FactorWalk passed in, while reductions are single
 * lookups keyed by BMP or cover crop identifier. Every failure message goes through report, so
 * whether a dialog shows or the batch message collects it depends on the batch state at the time
 * of the call. Results read the record's map unit, county key and BMP values, and the field slope
 * edit, as they are at each call.
 */
#include "nitrogen/nitrogen_factor_lookups.h"

#include "tables/table.h"
#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"
#include "util/number_text.h"
#include "util/text_case.h"
#include "util/text_trim.h"

#include <array>
#include <filesystem>

namespace verdalis::nitrogen {

namespace fs = std::filesystem;

// The message texts the two walks differ in, the value returned when a step fails, whether a
// running batch collects the messages, and whether the slope reduces the value.
struct NitrogenFactorLookups::FactorWalk {
    // The column of Crops.db that names the crop's column of the yields table.
    std::string_view listingColumn;
    std::string_view listingName;
    std::string_view noTable;
    std::string_view mapUnitHeading;
    std::string_view locationKeyArrow;
    std::string_view columnTable;
    std::string_view fallbackText;
    float fallback;
    bool collectInBatch;
    bool reducedBySlope;
};

namespace {

using ui::MessageKind;

inline constexpr std::string_view yieldsTable = "Yields_And_N_Factors.db";
// Returned instead of the walk's fallback when Crops.db itself is missing.
inline constexpr float noCropTable = -1;
inline constexpr std::string_view noCropTableText = "Cannot locate Crops.db";
inline constexpr std::string_view invalidSlope = "Invalid Field Slope Entered";
// Keeps a slope text that is not a whole number negative, so slopeFactor gives nothing and the
// invalid slope message follows.
inline constexpr int notAWholeNumber = -1;

inline constexpr std::string_view bmpKind = "bmp";
inline constexpr std::string_view coverCropKind = "covercrop";
inline constexpr float percent = 100;
// Every BMP of an assessment with a BMP of this identifier takes its row.
inline constexpr std::string_view sharedBmpId = "3";
// Buffers narrower than this earn no reduction.
inline constexpr int narrowestBuffer = 20;
// Identifier "2" is looked up at this width when an identifier "1" buffer
// of at least the narrowest width is there too.
inline constexpr int combinedBufferWidth = 50;

struct SlopeClass {
    int steepest;
    float factor;
};
// Ascending by steepest bound, so the first class that covers the slope wins: a slope of 5 passes
// 2 and 4 and stops at 6, keeping 0.95; anything above 15 keeps 0.7.
inline constexpr std::array<SlopeClass, 6> slopeClasses{
    {{2, 1.0f}, {4, 0.98f}, {6, 0.95f}, {8, 0.92f}, {10, 0.87f}, {15, 0.8f}}};
inline constexpr float steepSlopeFactor = 0.7f;

// Descending, so the widest class not above the width is chosen: 45 feet passes 100, 70 and 50 and
// stops at 30; under 20 feet none matches.
inline constexpr std::array<int, 5> bufferClasses{100, 70, 50, 30, 20};

// mapUnitValue asks for the capitalised wording and walk for the lower-case one.
std::string defaultNote(std::string_view value, bool capitals)
{
    return std::string(capitals ? "A Default Value of " : "A default value of ") + std::string(value) +
           " will be used.";
}

} // namespace

std::optional<float> slopeFactor(int slopePercent)
{
    if (slopePercent < 0) {
        return std::nullopt;
    }
    for (const SlopeClass& slopeClass : slopeClasses) {
        if (slopePercent <= slopeClass.steepest) {
            return slopeClass.factor;
        }
    }
    return steepSlopeFactor;
}

std::optional<int> bufferWidthClass(int widthFeet)
{
    for (int widthClass : bufferClasses) {
        if (widthFeet >= widthClass) {
            return widthClass;
        }
    }
    return std::nullopt;
}

float NitrogenFactorLookups::getRYE(const std::string& cropName)
{
    static const FactorWalk yield{"RYE_CropName",
                                  "RYE",
                                  "No RYETable found.\nA Default Value of 0.0 will be used.",
                                  "Error Getting RYE.",
                                  "LKEY--?",
                                  "RYE_NFactor",
                                  "0.0",
                                  0.0f,
                                  true,
                                  true};
    return walk(yield, cropName);
}

float NitrogenFactorLookups::getNFactor(const std::string& cropName)
{
    static const FactorWalk nFactor{"NFactor_CropName",
                                    "NFactor",
                                    "No NFactor Table found.\nA Default Value of 1.0 will be used.",
                                    "Error getting NFactor",
                                    "LKey-->",
                                    "Yields_And_N_Factors",
                                    "1.0",
                                    1.0f,
                                    false,
                                    false};
    return walk(nFactor, cropName);
}

// Finds the crop's row in Crops.db, reads from it the name of a yields-table column, then takes
// that column from the map unit's row. For the yield the value is scaled by the slope class: 120
// at a 5 percent slope gives 120 × 0.95 = 114. Every failed step returns the walk's fallback,
// except a missing Crops.db (-1) and an invalid slope (0).
float NitrogenFactorLookups::walk(const FactorWalk& factor, const std::string& cropName)
{
    const fs::path cropTable = resolvePathCaseInsensitive(dirs_.CropTablesDir / "Crops.db");
    if (!pathExists(cropTable)) {
        report(MessageKind::Error, std::string(noCropTableText), factor.collectInBatch);
        return noCropTable;
    }
    std::string column;
    {
        // The block ends the Crops.db table's lifetime before the yields table is opened.
        Table crops;
        crops.open(cropTable.parent_path(), cropTable.filename().string());
        if (!crops.locate("Harlwig_Crop_Name", cropName)) {
            report(MessageKind::Error,
                   "This Crop Name: " + cropName + "\nDoes Not Exist\n" + defaultNote(factor.fallbackText, false),
                   factor.collectInBatch);
            return factor.fallback;
        }
        // An absent or blank listing leaves column empty, which leads to the no-listing message
        // below.
        if (crops.hasField(factor.listingColumn)) {
            column = std::string(trimText(crops.field(factor.listingColumn).asText()));
        }
    }
    if (column.empty()) {
        report(MessageKind::Error,
               "There is no " + std::string(factor.listingName) + " listing for " + cropName +
                   " in the RYE_NFactor table.\n" + defaultNote(factor.fallbackText, false),
               factor.collectInBatch);
        return factor.fallback;
    }
    const std::optional<double> value = mapUnitValue(factor, column);
    if (!value) {
        return factor.fallback;
    }
    if (!factor.reducedBySlope) {
        return static_cast<float>(*value);
    }
    int32_t slope = notAWholeNumber;
    if (!tryTextToInteger(fieldSlope_.text(), slope)) {
        slope = notAWholeNumber;
    }
    const std::optional<float> reduction = slopeFactor(slope);
    if (!reduction) {
        report(MessageKind::Error, std::string(invalidSlope), factor.collectInBatch);
        return 0;
    }
    return static_cast<float>(*value) * *reduction;
}

std::optional<double> NitrogenFactorLookups::mapUnitValue(const FactorWalk& factor, const std::string& column)
{
    // Found under the user tables directory, while Crops.db is under the crop tables directory.
    const fs::path yields = resolveCaseInsensitive(dirs_.UserTablesDir, yieldsTable);
    if (!pathExists(yields)) {
        // Shown only outside a batch run, by both walks.
        report(MessageKind::Warning, std::string(factor.noTable), false);
        return std::nullopt;
    }
    const std::string& symbol = record_.mapUnit.MUSYM;
    const std::string& locationKey = record_.county.LKey;
    Table table;
    table.open(yields.parent_path(), yields.filename().string());
    // The two key values follow the order of the key names, county key first.
    if (!table.locate("LKey;MUSYM", std::vector<std::string>{locationKey, symbol})) {
        report(MessageKind::Warning,
               std::string(factor.mapUnitHeading) + "\nMUSYM-->" + symbol + "\n" +
                   std::string(factor.locationKeyArrow) + locationKey +
                   "\n not found in Yields_And_N_Factors table\n" + defaultNote(factor.fallbackText, true),
               factor.collectInBatch);
        return std::nullopt;
    }
    if (!table.hasField(column)) {
        report(MessageKind::Warning,
               "Could not Find " + column + " in " + std::string(factor.columnTable) + " table\n" +
                   defaultNote(factor.fallbackText, true),
               factor.collectInBatch);
        return std::nullopt;
    }
    return table.field(column).asFloat();
}

void NitrogenFactorLookups::report(ui::MessageKind kind, const std::string& text, bool collectInBatch)
{
    // Outside a run every message is a dialog; inside one, only walks that collect keep it, and
    // the rest are dropped.
    if (!batch_.listRunning()) {
        dialogs_.message(kind, text, ui::MessageButtons::Ok);
    } else if (collectInBatch) {
        // Kept with its line breaks as written; while a run is on, nothing is shown.
        batch_.reportAsWritten(dialogs_, text);
    }
}

// The kind is compared case-insensitively, and kinds other than the cover crop and BMP kinds give
// 0. The table holds percents, so a cell of "25" returns 0.25.
float NitrogenFactorLookups::getNReduction(const std::string& kind, const std::string& identifier,
                                           const std::string& width)
{
    const std::string lowerKind = toLowerAscii(kind);
    std::string value;
    if (lowerKind == coverCropKind) {
        value = lookups_.GetTableValue("CoverCroptable.dbf", "NReduction", "Crop", identifier);
    } else if (lowerKind != bmpKind) {
        return 0;
    } else if ((identifier != "1" && identifier != "2") || record_.bmp.BMPID3Present) {
        value = lookups_.GetTableValue("BMP_N_Factors.db", "NReduction", "BMP_ID", sharedBmpId);
    } else {
        value = bufferReduction(identifier, width);
    }
    // A failed lookup counts as no reduction rather than reaching the number conversion.
    if (value == kLookupError) {
        value = "0";
    }
    return static_cast<float>(textToNumber(value) / percent);
}

// Identifier 1 with a buffer 2 of at least 20 feet is looked up as identifier 2 at buffer 2's
// width; otherwise its width snaps to a class. Identifier 2 at 20 feet or more is looked up at 50
// when a buffer 1 of at least 20 feet exists, else at 20. For example, buffer 1 at 45 feet alone
// gives row (1, 30); buffer 2 at 35 feet beside buffer 1 at 40 feet gives row (2, 50).
std::string NitrogenFactorLookups::bufferReduction(std::string identifier, const std::string& widthText)
{
    const assessment::BmpValues& bmp = record_.bmp;
    int width = textToInteger(widthText);
    if (identifier == "1") {
        if (bmp.BufferID2Present && bmp.BufferID2Width >= narrowestBuffer) {
            identifier = "2";
            width = bmp.BufferID2Width;
        } else {
            const std::optional<int> widthClass = bufferWidthClass(width);
            if (!widthClass) {
                return "0";
            }
            width = *widthClass;
        }
    }
    const bool wideFirstBuffer = bmp.BufferID1Present && bmp.BufferID1Width >= narrowestBuffer;
    if (identifier == "2") {
        if (width >= narrowestBuffer) {
            width = wideFirstBuffer ? combinedBufferWidth : narrowestBuffer;
        } else if (!bmp.BufferID1Present) {
            return "0";
        }
    }
    return lookups_.GetTableValue("BMP_N_Factors.db", "NReduction", "BMP_ID", identifier, "N_MinBufferWidth",
                                  std::to_string(width));
}

} // namespace verdalis::nitrogen
