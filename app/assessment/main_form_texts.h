// The main window's own messages and the captions its rules set.
#pragma once

#include <string>
#include <string_view>

namespace verdalis::assessment::texts {

inline constexpr std::string_view applicationTitle = "Verdalis";
inline constexpr std::string_view productCode = "Verdalis";
inline constexpr std::string_view executableName = "Verdalis.exe";
inline constexpr std::string_view alreadyRunning = "Verdalis program already running.";
inline constexpr std::string_view supportContact =
    "For support contact Dana Whitfield, Verdalis Nutrient Tools Group, (555) 014-2290, "
    "support@verdalis.invalid";

// Fragments joined to other text: doesNotExist follows a name and privateRelease follows the
// caption, which is why both start with a space.
inline constexpr std::string_view creatingInputTable = "Creating new Input Table...";
inline constexpr std::string_view doesNotExist = " does not exist.";
inline constexpr std::string_view privateRelease = " Private Release";

// A reference table start-up cannot do without, and where it belongs.
inline std::string missingStartupTable(std::string_view table, std::string_view directory)
{
    // The table name appears twice, once as what is missing and once as what to place, with
    // newlines splitting the dialog text. Example: table "Crops" and directory "/p/CropTables"
    // give "The Crops Table Does not Exist or", "is in the wrong location.", "Please Place the
    // Crops Table in", "/p/CropTables", "and Re-Start the Program." on five lines.
    std::string text = "The ";
    text += table;
    text += " Table Does not Exist or\nis in the wrong location.\nPlease Place the ";
    text += table;
    text += " Table in\n";
    text += directory;
    text += "\nand Re-Start the Program.";
    return text;
}

inline constexpr std::string_view noManual = "Cannot Locate Verdalis Manual";
inline constexpr std::string_view closingConnection = "Closing Internet Connection, Please Wait...";
inline constexpr std::string_view invalidCroppingYear = "Cropping Year is not valid.";
// The newlines break the question into three dialog lines; the double space after the first
// sentence is part of the text.
inline constexpr std::string_view noNutrientSources =
    "You have not selected any nutrient/waste\nsources.  Are you sure you want to\ncalculate?";
// Ends in a space so the version number appended to it reads apart.
inline constexpr std::string_view versionLine = "Verdalis Version: ";
// The methods as a list run names the one that failed.
inline constexpr std::string_view zorvMethod = "Zorv";
inline constexpr std::string_view tambMethod = "Tamb";

// Report headings and label prefixes; each prefix ends in a space so the value appended after it
// stands apart.
inline constexpr std::string_view zorvResults = "Zorv RESULTS";
inline constexpr std::string_view totalNLost = "Total N Lost = ";
inline constexpr std::string_view tambRating = "Tamb RATING";
inline constexpr std::string_view bmpCount = "BMP Count = ";
inline constexpr std::string_view nutrientCount = "Nutrient Count = ";

// Label1Click searches the loaded manual for this exact text; if the manual's heading differs, the
// click only opens the tab. drainageSubheading, searched after it, ends the selection.
inline constexpr std::string_view drainageSectionHeading =
    "Calculating Surface and Subsurface Water Losses for Tamb: Drainage and Hydrologic Condition";
inline constexpr std::string_view drainageSubheading = "Drainage (Tamb only)";

} // namespace verdalis::assessment::texts
