#include "records/list_part_join.h"

#include "records/batch_results.h"
#include "records/record_texts.h"
#include "tables/dbase_format.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_file.h"
#include "tables/table_format.h"

#include <charconv>
#include <stdexcept>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// A part's log. A part that ran to its end wrote both of its logs; one
// that failed may have ended before it started them.
std::string partLog(const fs::path& path, int status)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        if (status != 0) {
            return {};
        }
        throw std::runtime_error("Cannot read " + path.string() + ", a log of a part of the run");
    }
    // In one read: a part's logs are megabytes in a long list.
    std::string text(static_cast<size_t>(file.tellg()), '\0');
    if (!file.seekg(0) || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        throw std::runtime_error("Cannot read " + path.string() + ", a log of a part of the run");
    }
    return text;
}

// The error log of a part without its closing total, which it answers; a
// line about an early end gets the record's number in the whole list.
std::string errorLogBody(std::string log, size_t firstRecord, int& errors)
{
    const std::string total(texts::totalErrors);
    const size_t totalLine = log.rfind(total);
    if (totalLine != std::string::npos) {
        const std::string count = log.substr(totalLine + total.size());
        std::from_chars(count.data(), count.data() + count.size(), errors);
        log.erase(totalLine);
    }
    const std::string earlyEnd(texts::endedEarlyPrefix);
    if (const size_t line = log.rfind(earlyEnd); line != std::string::npos) {
        const size_t number = line + earlyEnd.size();
        size_t inPart = 0;
        const auto [end, error] = std::from_chars(log.data() + number, log.data() + log.size(), inPart);
        if (error == std::errc()) {
            log.replace(number, static_cast<size_t>(end - (log.data() + number)), std::to_string(inPart + firstRecord));
        }
    }
    return log;
}

TableData emptyResultTable(const fs::path& outputDir)
{
    Table::create(outputDir, texts::batchTableName, TableType::Dbase, batchResultColumns());
    return *TableCache::instance().load(outputDir / texts::batchTableName, TableFormat::Dbase).data;
}

} // namespace

ListPartJoin::ListPartJoin(const fs::path& outputDir)
    : tablePath_(outputDir / texts::batchTableName),
      joined_(emptyResultTable(outputDir)),
      batchLog_(outputDir / texts::batchLogName, std::ios::binary | std::ios::trunc),
      errorLog_(outputDir / texts::errorLogName, std::ios::binary | std::ios::trunc)
{
}

bool ListPartJoin::add(const fs::path& partFolder, const ListPart& records, int status)
{
    if (ended_) {
        return false;
    }
    const fs::path partTable = partFolder / texts::batchTableName;
    if (fs::exists(partTable)) {
        // Decoded here rather than through the table cache: a part's table
        // is read once, and would only push reference tables out.
        const std::string stored = readWholeFile(partTable);
        TableData part = decodeTable(TableFormat::Dbase, stored, partTable);
        for (Row& row : part.rows) {
            joined_.appendRow(std::move(row.cells));
        }
        // Appended in place as each part comes, so that the end of the run
        // has only the last part to add. The records are copied as the
        // part's run wrote them.
        if (const auto patch = dbaseAppendStoredPatch(joined_, part.rows.size(), stored, partTable.string())) {
            patchFile(tablePath_, *patch, false);
        } else if (!part.rows.empty()) {
            writeTable(tablePath_, joined_);
        }
    }
    int partErrors = 0;
    batchLog_ << partLog(partFolder / texts::batchLogName, status);
    errorLog_ << errorLogBody(partLog(partFolder / texts::errorLogName, status), records.first, partErrors);
    errors_ += partErrors;
    ended_ = status != 0;
    return !ended_;
}

void ListPartJoin::endAt(size_t recordNumber, const std::string& recordName, std::string_view reason)
{
    if (ended_) {
        return;
    }
    errorLog_ << texts::endedEarly(recordNumber, recordName, std::string(reason)) << "\r\n";
    ++errors_;
    ended_ = true;
}

int ListPartJoin::finish()
{
    errorLog_ << texts::totalErrors << errors_ << "\r\n";
    flushFile(tablePath_);
    TableCache::instance().store(tablePath_, std::make_shared<const TableData>(std::move(joined_)));
    if (!batchLog_.flush() || !errorLog_.flush()) {
        throw std::runtime_error("Cannot write the logs beside " + tablePath_.parent_path().string());
    }
    return errors_;
}

} // namespace verdalis::records
