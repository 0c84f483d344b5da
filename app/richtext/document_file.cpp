// Document files: reading whole files with their size checked first, and
// writing them in one piece.
#include "richtext/document_file.h"

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "util/text_encoding.h"

#include <fstream>
#include <iterator>

namespace verdalis::rtf {

namespace {

std::string quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

std::string readFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The size is checked before any byte is read, so an oversized file is refused without loading
    // it. The error_code overload turns a missing file into a DocumentFileError instead of a
    // filesystem exception.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw DocumentFileError("Cannot open file " + quoted(path) + ". " + error.message());
    }
    if (size > maxDocumentFileBytes) {
        throw DocumentFileError("Cannot open file " + quoted(path) + ". The file is too large for a document.");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A stream that failed without reaching the end of the file counts as a read error, and so
    // does one that never opened.
    if (!in && !in.eof()) {
        throw DocumentFileError("Cannot read file " + quoted(path) + ".");
    }
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing before the check makes errors from flushing the written bytes show up in the stream
    // state.
    out.close();
    if (!out) {
        throw DocumentFileError("Cannot create file " + quoted(path) + ".");
    }
}

} // namespace

Document loadDocument(const std::filesystem::path& path)
{
    const std::string bytes = readFile(path);
    if (looksLikeRtf(bytes)) {
        return readRtf(bytes);
    }
    // Only one line end is removed, so a file that ends in a blank line keeps that line.
    std::string_view text = bytes;
    // The line end of the last line ends it; it does not begin another one.
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    Document document;
    // An empty file gives a document with no paragraphs, while a file holding only a line end
    // reaches appendText with empty text.
    if (!bytes.empty()) {
        // Validity is tested on the whole text, so a single invalid byte makes the entire file
        // read as Windows-1252.
        document.appendText(isValidUtf8(text) ? std::string(text) : windows1252ToUtf8(text), CharFormat{});
    }
    return document;
}

void saveRtf(const std::filesystem::path& path, const Document& document)
{
    writeFile(path, writeRtf(document));
}

void savePlainText(const std::filesystem::path& path, const Document& document)
{
    writeFile(path, toPlainText(document));
}

} // namespace verdalis::rtf
