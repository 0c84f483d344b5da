// A list split across worker processes, with a stand-in for the program's
// run of a part: the parts come back in list order whichever worker ran
// them, a part that ends early is the last one joined (its early-end line
// numbered in the whole list), and a worker that dies leaves a table that
// ends before the part it was running.
#include "program_folder.h"
#include "records/list_jobs.h"
#include "records/batch_results.h"
#include "records/record_texts.h"
#include "records_fixture.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "util/scratch_folder.h"

#include <fstream>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string fileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string recordName(size_t index) { return "Field " + std::to_string(index + 1); }

// A part's outputs as a run of its records writes them; the record named
// `endsAt` (0-based in the list) ends the run early, and `diesAt` kills
// the worker before its part is done. Each part's batch log also names the
// worker, its working folder and the part's records. Every fourth record of
// the list is posted as an input error.
records::PartOutcome standInPart(const records::ListPart& part, const fs::path& outputFolder, const fs::path& workingFolder,
                size_t endsAt, size_t diesAt)
{
    Table::create(outputFolder, records::texts::batchTableName, TableType::Dbase, records::batchResultColumns());
    Table results;
    results.open(outputFolder, std::string(records::texts::batchTableName));
    std::ofstream batchLog(outputFolder / records::texts::batchLogName, std::ios::binary);
    std::ofstream errorLog(outputFolder / records::texts::errorLogName, std::ios::binary);
    batchLog << "worker " << ::getpid() << " in " << workingFolder.string() << "\r\n";
    batchLog << "part " << part.first << " " << part.count << "\r\n";
    records::PartOutcome outcome{.status = 0, .posted = {}};
    for (size_t record = part.first; record < part.first + part.count; ++record) {
        if (record == diesAt) {
            ::_exit(9);
        }
        batchLog << "Processing " << recordName(record) << "...\r\n";
        if (record == endsAt) {
            errorLog << records::texts::endedEarly(record - part.first + 1, recordName(record), "disk gone") << "\r\n";
            errorLog << records::texts::totalErrors << outcome.posted.errors() + 1 << "\r\n";
            outcome.status = 1;
            return outcome;
        }
        results.append();
        results.field("RecordName").setText(recordName(record));
        results.post();
        ++outcome.posted.results;
        outcome.posted.inputErrors += record % 4 == 0;
    }
    errorLog << records::texts::totalErrors << outcome.posted.errors() << "\r\n";
    return outcome;
}

TEST(ListJobs, JoinThePartsInListOrderAndEndWhereAPartEnded)
{
    constexpr size_t kRecords = 45;
    constexpr size_t kNone = SIZE_MAX;
    struct Case {
        std::string name;
        size_t endsAt;
        size_t diesAt;
        int status;
    };
    const std::vector<Case> cases{
        {"every part runs to its end", kNone, kNone, 0},
        {"record 31 ends the run", 30, kNone, 1},
        {"the worker running record 10 dies", kNone, 9, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProgramFolder work("list-jobs");
        const fs::path list = work.path("List.dbf");
        Table::create(work.dir(), "List.dbf", TableType::Dbase, {FieldDef{.name = "RecordName", .size = 55}});
        std::vector<Columns> names;
        for (size_t record = 0; record < kRecords; ++record) {
            names.push_back({{"RecordName", recordName(record)}});
        }
        appendRecords(list, names);
        const fs::path outputDir = work.path("out");
        fs::create_directories(outputDir);

        std::vector<size_t> progress;
        const records::JobsOutcome outcome = records::processListInJobs(
            list, 3, outputDir,
            [&](const records::ListPart& part, const fs::path& outputFolder, const fs::path& workingFolder) {
                return standInPart(part, outputFolder, workingFolder, test.endsAt, test.diesAt);
            },
            [&](size_t done) { progress.push_back(done); });

        EXPECT_EQ(outcome.status, test.status);
        const std::string batchLog = fileText(outputDir / records::texts::batchLogName);
        // The joined parts, from the lines of their logs, follow each other
        // from the first record on.
        std::map<std::string, std::set<std::string>> foldersOfWorker;
        size_t partsEnd = 0;
        std::istringstream lines(batchLog);
        for (std::string word; lines >> word;) {
            if (std::string pid, in, folder; word == "worker" && lines >> pid >> in >> folder) {
                foldersOfWorker[pid].insert(folder);
            } else if (size_t first = 0, count = 0; word == "part" && lines >> first >> count) {
                EXPECT_EQ(first, partsEnd);
                partsEnd = first + count;
            }
        }
        // Every record before the one that ended the run, or before the part
        // of the worker that died.
        const size_t joined = test.endsAt != kNone ? test.endsAt : test.diesAt != kNone ? partsEnd : kRecords;
        if (test.diesAt != kNone) {
            EXPECT_LE(joined, test.diesAt);
        }
        TableCache::instance().clear();
        const std::vector<Columns> results = readRecords((outputDir / records::texts::batchTableName).string());
        ASSERT_EQ(results.size(), joined);
        size_t logged = 0;
        for (size_t record = 0; record < joined; ++record) {
            EXPECT_EQ(results[record].at("RecordName"), recordName(record));
            logged = batchLog.find("Processing " + recordName(record) + "...", logged);
            ASSERT_NE(logged, std::string::npos) << recordName(record);
        }
        // One working folder per worker, kept for all the parts it ran.
        EXPECT_LE(foldersOfWorker.size(), 3u);
        for (const auto& [pid, folders] : foldersOfWorker) {
            EXPECT_EQ(folders.size(), 1u) << "worker " << pid;
        }

        // What the joined parts told they posted.
        EXPECT_EQ(outcome.posted.results, joined);
        EXPECT_EQ(outcome.posted.inputErrors, (joined + 3) / 4);
        EXPECT_EQ(outcome.posted.calculationErrors, 0u);

        const std::string errorLog = fileText(outputDir / records::texts::errorLogName);
        const int errorsBefore = static_cast<int>((joined + 3) / 4);
        // The record the run ended at is counted, and the error log says why.
        if (test.endsAt != kNone) {
            EXPECT_THAT(errorLog, HasSubstr(records::texts::endedEarly(test.endsAt + 1, recordName(test.endsAt),
                                                                       "disk gone")));
            EXPECT_EQ(outcome.errors, errorsBefore + 1);
        } else if (test.diesAt != kNone) {
            EXPECT_THAT(errorLog, HasSubstr(records::texts::endedEarly(joined + 1, recordName(joined),
                                                                       std::string(records::texts::workerEnded))));
            EXPECT_EQ(outcome.errors, errorsBefore + 1);
        } else {
            EXPECT_EQ(outcome.errors, errorsBefore);
        }
        EXPECT_THAT(errorLog, ::testing::EndsWith(std::string(records::texts::totalErrors)
                                                  + std::to_string(outcome.errors) + "\r\n"));
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        if (test.status == 0) {
            EXPECT_EQ(progress.back(), kRecords);
        }
    }
}

// A run killed with its workers leaves its scratch folder behind; the next
// run removes it, and leaves those of runs still going.
TEST(ListJobs, RemoveTheScratchFoldersOfKilledRuns)
{
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const fs::path temporary = scratchFolderRoot(uintmax_t{1} << 30);
    const std::string goneRun = "verdalis-jobs-" + std::to_string(gone);
    const std::vector<fs::path> abandoned{temporary / goneRun, temporary / (goneRun + "-Qa7rZ1")};
    const std::vector<fs::path> kept{temporary / ("verdalis-jobs-" + std::to_string(::getppid()) + "-Qa7rZ1"),
                                     temporary / (goneRun + "x")};
    for (const std::vector<fs::path>& folders : {abandoned, kept}) {
        for (const fs::path& folder : folders) {
            fs::create_directories(folder / "part-1");
            std::ofstream(folder / "part-1" / records::texts::batchLogName) << "left behind";
        }
    }

    ProgramFolder work("list-jobs-scratch");
    Table::create(work.dir(), "List.dbf", TableType::Dbase, {FieldDef{.name = "RecordName", .size = 55}});
    appendRecords(work.path("List.dbf"), {{{"RecordName", recordName(0)}}});
    fs::create_directories(work.path("out"));
    const auto runPart = [](const records::ListPart& part, const fs::path& outputFolder,
                            const fs::path& workingFolder) {
        return standInPart(part, outputFolder, workingFolder, SIZE_MAX, SIZE_MAX);
    };
    EXPECT_EQ(records::processListInJobs(work.path("List.dbf"), 2, work.path("out"), runPart).status, 0);

    for (const fs::path& folder : abandoned) {
        EXPECT_FALSE(fs::exists(folder)) << folder;
    }
    // A run still going, and a name that only starts like a run's.
    for (const fs::path& folder : kept) {
        EXPECT_TRUE(fs::exists(folder / "part-1" / records::texts::batchLogName)) << folder;
        fs::remove_all(folder);
    }
}

} // namespace
} // namespace verdalis::testing
