// Writing a document as a PDF file, paginated as the printer would print it.
// The front end implements it with its print engine; tests and the command
// line use ScriptedPdfWriter.
#pragma once

#include "ui/printout.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace verdalis::ui {

class PdfWriter {
public:
    virtual ~PdfWriter() = default;

    // Raises std::runtime_error, naming the file, when it cannot be written.
    virtual void writePdf(const Printout& printout, const std::filesystem::path& path) = 0;
};

// Records every document it is asked to write instead of writing it.
class ScriptedPdfWriter : public PdfWriter {
public:
    struct Written {
        std::filesystem::path path;
        Printout printout;
    };

    const std::vector<Written>& written() const { return written_; }

    void writePdf(const Printout& printout, const std::filesystem::path& path) override;

private:
    std::vector<Written> written_;
};

} // namespace verdalis::ui
