/*
 * Checks how names are matched to files regardless of letter case. resolveCaseInsensitive picks
 * the exact spelling in a folder first, then any spelling that differs only in case, and otherwise
 * joins the name as given. resolvePathCaseInsensitive does the same for each component of a path
 * in turn. pathExists stays case-sensitive. While a SteadyDirectoryListings object lives, lookups
 * use a listing taken once per folder, and that listing changes only through noteFileChanged. The
 * toSlashPath and fileNamePart helpers for stored path text are checked last.
 */
#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"
#include "util/path_text.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace verdalis {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Each expectation runs twice, once against the folder itself and once through a remembered
// listing, so both ways of looking must give the same answer.
TEST(CaseInsensitivePath, PrefersTheExactNameThenAnyCaseThenLeavesTheNameAsGiven)
{
    const TempFolder folder;
    std::filesystem::create_directory(folder / "CropTables");
    writeFile(folder / "CropTables" / "Yields_And_N_Factors.DB", "");
    writeFile(folder / "CropTables" / "crops.db", "");
    // The two names here differ only in case, so the lookup below has to choose the exact spelling
    // over the other match.
    writeFile(folder / "CropTables" / "Crops.db", "");

    // The same answers from the folder itself and from its remembered listing.
    for (const bool steady : {false, true}) {
        SCOPED_TRACE(steady ? "listings remembered" : "folder looked at");
        // The listing is made in the loop body, so it is destroyed at the end of each pass and the
        // first pass looks at the folder directly.
        std::optional<SteadyDirectoryListings> listings;
        if (steady) {
            listings.emplace();
        }
        const auto crops = folder / "CropTables";
        EXPECT_EQ(resolveCaseInsensitive(crops, "Crops.db"), crops / "Crops.db");
        // There is no exact match, so the one spelling on disk is returned, with its upper-case
        // extension.
        EXPECT_EQ(resolveCaseInsensitive(crops, "Yields_And_N_Factors.db"), crops / "Yields_And_N_Factors.DB");
        // When nothing matches, the name comes back unchanged under the folder, ready to be
        // created.
        EXPECT_EQ(resolveCaseInsensitive(crops, "Tillage.db"), crops / "Tillage.db");
        // A missing folder gives the same answer as an empty one: the name as given.
        EXPECT_EQ(resolveCaseInsensitive(folder / "Missing", "Crops.db"), folder / "Missing" / "Crops.db");
        EXPECT_TRUE(pathExists(crops / "crops.db"));
        // pathExists does not fold case, so this upper-case spelling is not found even though
        // crops.db exists.
        EXPECT_FALSE(pathExists(crops / "CROPS.DB"));
        EXPECT_FALSE(pathExists(folder / "Missing" / "Crops.db"));
    }
}

TEST(SteadyDirectoryListings, ALookupSeesThisProcesssChangesToAFolderUnderAnySpellingOfIt)
{
    const TempFolder folder;
    std::filesystem::create_directories(folder / "other");
    std::filesystem::create_directories(folder / "work");
    const auto work = folder / "work";
    const auto workAgain = folder / "other" / ".." / "work";
    const auto fertInfo = work / "FertInfoTbl.db";
    {
        // The listing of work is taken at the first lookup in this scope, before FertInfoTbl.db
        // exists.
        const SteadyDirectoryListings run;
        EXPECT_FALSE(pathExists(fertInfo));
        EXPECT_FALSE(pathExists(workAgain / "FertInfoTbl.db"));
        // The trailing slash is one more spelling of the same folder; with no match, the name is
        // kept as given.
        EXPECT_EQ(resolveCaseInsensitive(folder / "work/", "fertinfotbl.db"), folder / "work/" / "fertinfotbl.db");

        // Made by another program: the run goes on with the listing it took.
        writeFile(work / "Later.db", "");
        // The file was written without noteFileChanged, so the listing already taken still leaves
        // it out.
        EXPECT_FALSE(pathExists(work / "Later.db"));

        // Made by this process, which tells of it: every spelling of the
        // folder sees it, under any spelling of its name.
        writeFile(fertInfo, "");
        noteFileChanged(fertInfo);
        EXPECT_TRUE(pathExists(fertInfo));
        // The noted change is seen through other/../work as well, so the listing belongs to the
        // folder, whatever spelling is used to reach it.
        EXPECT_TRUE(pathExists(workAgain / "FertInfoTbl.db"));
        EXPECT_EQ(resolveCaseInsensitive(folder / "work/", "FERTINFOTBL.DB"), folder / "work/" / "FertInfoTbl.db");

        // Removed, and told of under another spelling of its name.
        std::filesystem::remove(fertInfo);
        // The removal is reported under a lower-case spelling of the name, and it still drops the
        // entry spelled FertInfoTbl.db.
        noteFileChanged(work / "fertinfotbl.db");
        EXPECT_FALSE(pathExists(fertInfo));
        EXPECT_EQ(resolveCaseInsensitive(work, "FertInfoTbl.DB"), work / "FertInfoTbl.DB");
        EXPECT_FALSE(pathExists(workAgain / "FertInfoTbl.db"));
    }
    // With the run gone, lookups go back to the folder itself and find the file that was left out
    // before.
    EXPECT_TRUE(pathExists(work / "Later.db"));
}

TEST(CaseInsensitivePath, ResolvesEveryComponentOfAPath)
{
    const TempFolder folder;
    std::filesystem::create_directory(folder / "CropTables");
    writeFile(folder / "CropTables" / "Yields_And_N_Factors.DB", "");
    EXPECT_EQ(resolvePathCaseInsensitive(folder / "croptables" / "YIELDS_AND_N_FACTORS.db"),
              folder / "CropTables" / "Yields_And_N_Factors.DB");
    // Every existing component takes its spelling from disk, and the last one, which is missing,
    // keeps the name as given.
    EXPECT_EQ(resolvePathCaseInsensitive(folder / "croptables" / "Missing.db"), folder / "CropTables" / "Missing.db");
}

TEST(PathText, ConvertsStoredPathsAndFindsTheFileName)
{
    EXPECT_EQ(toSlashPath("\\CropTables"), "/CropTables");
    EXPECT_EQ(toSlashPath("Tamb\\AutoUpdate\\"), "Tamb/AutoUpdate/");
    EXPECT_EQ(fileNamePart("C:\\Maps\\KartvaneV2.exe"), "KartvaneV2.exe");
    EXPECT_EQ(fileNamePart("/opt/Verdalis/Verdalis"), "Verdalis");
    EXPECT_EQ(fileNamePart("Verdalis"), "Verdalis");
    // A trailing separator leaves an empty file name. Backslash and slash both count as separators
    // above.
    EXPECT_EQ(fileNamePart("folder/"), "");
}

} // namespace
} // namespace verdalis
