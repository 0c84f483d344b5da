/*
 * Dispatches each table operation to the Paradox or dBASE code by the table's format, which is
 * chosen from the file extension. Decoding finds the files beside the table (memo files, a dBASE
 * .cpg code page) by a case-insensitive name lookup and passes their content to the format's
 * reader. Writing encodes the whole table first, then replaces the keyed table's .PX index and
 * then the table, each file replaced whole. Cell checks and write refusals split by format the
 * same way.
 */
#include "tables/table_format.h"

#include "tables/dbase_format.h"
#include "tables/paradox_format.h"
#include "tables/paradox_index.h"
#include "tables/table_error.h"
#include "tables/table_file.h"
#include "tables/text_fold.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"

namespace verdalis {

std::string_view fileExtension(std::string_view name)
{
    // Only the part after the last '/' is examined: "lists/North.dbf" gives "North.dbf", its last
    // dot is at 5, so the result is ".dbf".
    const size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = file.rfind('.');
    // A dot at 0 (".db", a hidden name) and ".." mean no extension, as std::filesystem::path
    // treats them; "a." still gives ".".
    if (dot == std::string_view::npos || dot == 0 || file == "..") {
        return {};
    }
    return file.substr(dot);
}

TableFormat formatFromExtension(std::string_view fileName)
{
    const std::string_view extension = fileExtension(fileName);
    if (equalsIgnoringCase(extension, ".db")) {
        return TableFormat::Paradox;
    }
    if (equalsIgnoringCase(extension, ".dbf")) {
        return TableFormat::Dbase;
    }
    // A name with no extension, or with any other one, is an error, never a default format.
    throw TableError(std::string(fileName) + ": the extension names no table type (.db or .dbf)");
}

TableFormat formatFromExtension(const std::filesystem::path& path)
{
    // The whole native path string goes through fileExtension, which skips the directories itself.
    return formatFromExtension(std::string_view(path.native()));
}

namespace {

// The file beside `path` with the same stem and `extension`, in any case.
std::optional<std::string> companionFile(const std::filesystem::path& path, const std::string& extension)
{
    // A bare file name has an empty parent, so "." makes the lookup search the current directory.
    const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    const std::filesystem::path companion =
        resolveCaseInsensitive(dir, std::filesystem::path(path.filename()).replace_extension(extension).string());
    std::error_code error;
    // With the error_code overload, a companion that is missing or cannot be examined is simply
    // absent; one that exists but cannot be read still raises TableError in readWholeFile.
    if (!std::filesystem::is_regular_file(companion, error)) {
        return std::nullopt;
    }
    return readWholeFile(companion);
}

} // namespace

TableData decodeTable(TableFormat format, std::string_view bytes, const std::filesystem::path& path, unsigned threads)
{
    if (format == TableFormat::Paradox) {
        // A missing .mb file passes nothing, and readParadox decides what that means.
        const std::optional<std::string> memo = companionFile(path, ".mb");
        return readParadox(bytes, path.string(), memo ? std::optional<std::string_view>(*memo) : std::nullopt);
    }
    std::optional<std::string> memo;
    // A dBASE memo file is looked for only when the table's bytes name its extension.
    if (const auto extension = dbaseMemoExtension(bytes)) {
        memo = companionFile(path, *extension);
    }
    const std::optional<std::string> codePage = companionFile(path, ".cpg");
    DbaseCompanions companions;
    if (memo) {
        companions.memoFile = *memo;
    }
    if (codePage) {
        companions.codePageFile = *codePage;
    }
    // Only the dBASE reader receives the thread count; Paradox decoding ignores it.
    return readDbase(bytes, path.string(), companions, threads);
}

std::string encodeTable(const TableData& data)
{
    // Every format other than Paradox goes to the dBASE writer.
    return data.format == TableFormat::Paradox ? writeParadox(data) : writeDbase(data);
}

void prepareForWrite(TableData& data)
{
    // Unkeyed tables keep their record order.
    if (data.isKeyed()) {
        sortByKey(data);
    }
}

std::optional<CompanionFile> encodeCompanion(const TableData& data)
{
    if (!data.isKeyed()) {
        return std::nullopt;
    }
    return CompanionFile{".PX", writeParadoxIndex(data)};
}

std::optional<FilePatch> appendPatch(const TableData& data, size_t appended)
{
    // Paradox tables never get a patch here, so their callers rewrite the whole file.
    return data.format == TableFormat::Dbase ? dbaseAppendPatch(data, appended) : std::nullopt;
}

void writeTable(const std::filesystem::path& path, const TableData& data)
{
    // Encoding comes before any replacement, so a failure while encoding leaves both the index and
    // the table untouched.
    const std::string bytes = encodeTable(data);
    // The index goes first: a crash between the two leaves an index that
    // the table's own block chain overrules, never a table without one.
    if (const auto companion = encodeCompanion(data)) {
        const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
        // The index name is the table's stem plus ".PX", looked up case-insensitively in the
        // table's directory as companionFile does.
        replaceFile(resolveCaseInsensitive(dir, path.stem().string() + companion->extension), companion->bytes);
    }
    replaceFile(path, bytes);
}

std::vector<FieldDef> physicalFields(TableFormat format, std::vector<FieldDef> fields)
{
    return format == TableFormat::Paradox ? paradoxFields(std::move(fields)) : dbaseFields(std::move(fields));
}

void checkCell(const TableData& data, const FieldDef& field, const Value& value)
{
    // Columns kept as stored refuse every value before any format-specific check runs.
    if (field.keptAsStored) {
        throw TableError("column " + field.name + " (" + std::string(fieldTypeName(field.type))
                         + ") is kept as another program stored it and cannot be changed here");
    }
    if (data.format == TableFormat::Paradox) {
        checkParadoxCell(field, value, data.codePage);
    } else {
        checkDbaseCell(field, value, data.codePage);
    }
}

std::optional<std::string> writeRefusal(const TableData& data)
{
    if (data.isKeyed()) {
        // A keyed table's refusal is checked first, so its reason wins over the version check
        // below.
        if (auto refusal = keyedWriteRefusal(data)) {
            return refusal;
        }
    }
    if (data.format == TableFormat::Paradox && !isWritableParadoxVersion(data.paradox.fileVersionId)) {
        return "Paradox tables older than version 4 are read-only";
    }
    return std::nullopt;
}

} // namespace verdalis
