// The rich text document: building, searching and formatting ranges.
#include "richtext/document.h"

#include "util/text_encoding.h"

#include <algorithm>

namespace verdalis::rtf {

namespace {

// Only A–Z are folded, and bytes of multi-byte UTF-8 characters never fall in that range, so those
// bytes are compared exactly.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Each line that splitLines yields becomes its own paragraph with one run in the given format;
// append skips empty text, so an empty line gives a paragraph with no runs.
std::vector<Paragraph> paragraphsOf(std::string_view text, const CharFormat& format)
{
    std::vector<Paragraph> result;
    for (std::string_view line : splitLines(text)) {
        Paragraph& paragraph = result.emplace_back();
        paragraph.append(line, format);
    }
    return result;
}

// The byte count of the paragraph's text, the same as text().size() without building the string;
// length() and formatRange use it to step through positions.
size_t paragraphLength(const Paragraph& paragraph)
{
    size_t length = 0;
    for (const Run& run : paragraph.runs) {
        length += run.text.size();
    }
    return length;
}

// Merges neighbouring runs of the same format and drops empty ones.
void normalize(Paragraph& paragraph)
{
    // Runs are moved into merged, so paragraph.runs holds moved-from values until it is replaced
    // below. For example, runs "a" plain, "" bold and "b" plain become one plain run "ab".
    std::vector<Run> merged;
    for (Run& run : paragraph.runs) {
        if (run.text.empty()) {
            continue;
        }
        if (!merged.empty() && merged.back().format == run.format) {
            merged.back().text += run.text;
        } else {
            merged.push_back(std::move(run));
        }
    }
    paragraph.runs = std::move(merged);
}

// Applies change to the bytes [from, to) of the paragraph's text.
void formatWithinParagraph(Paragraph& paragraph, size_t from, size_t to,
                           const std::function<void(CharFormat&)>& change)
{
    // Each run is split into three pieces: before the range, inside it with change applied, and
    // after it. Pieces of runs outside the range come out empty and normalize drops them, and
    // unchanged pieces merge back with their neighbours.
    std::vector<Run> pieces;
    size_t runStart = 0;
    for (Run& run : paragraph.runs) {
        const size_t runEnd = runStart + run.text.size();
        // Clamping to [runStart, runEnd] gives offsets relative to this run. For a run "abcdef"
        // starting at byte 4 and a range [6, 8), cutFrom is 2 and cutTo is 4, so "cd" is changed
        // while "ab" and "ef" keep the old format. Both cuts pass through toCharacterStart before
        // the text is split.
        const size_t cutFrom = toCharacterStart(run.text, std::clamp(from, runStart, runEnd) - runStart);
        const size_t cutTo = toCharacterStart(run.text, std::clamp(to, runStart, runEnd) - runStart);
        Run inside{run.text.substr(cutFrom, cutTo - cutFrom), run.format};
        // change is called once for every run, even when its inside piece is empty.
        change(inside.format);
        pieces.push_back({run.text.substr(0, cutFrom), run.format});
        pieces.push_back(std::move(inside));
        pieces.push_back({run.text.substr(cutTo), run.format});
        runStart = runEnd;
    }
    paragraph.runs = std::move(pieces);
    normalize(paragraph);
}

} // namespace

std::string Paragraph::text() const
{
    std::string result;
    for (const Run& run : runs) {
        result += run.text;
    }
    return result;
}

void Paragraph::append(std::string_view text, const CharFormat& format)
{
    if (text.empty()) {
        return;
    }
    // Merging keeps one run per stretch of equal format, as normalize does.
    if (!runs.empty() && runs.back().format == format) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), format});
    }
}

void Document::appendText(std::string_view text, const CharFormat& format)
{
    for (Paragraph& paragraph : paragraphsOf(text, format)) {
        paragraphs_.push_back(std::move(paragraph));
    }
}

void Document::appendParagraph(Paragraph paragraph)
{
    // Normalizing first gives an appended paragraph the same merged, non-empty runs that
    // formatRange leaves behind.
    normalize(paragraph);
    paragraphs_.push_back(std::move(paragraph));
}

void Document::insertText(size_t index, std::string_view text, const CharFormat& format)
{
    std::vector<Paragraph> inserted = paragraphsOf(text, format);
    // Clamping with std::min turns any index past the end into an append instead of an invalid
    // iterator.
    const auto at = paragraphs_.begin() + static_cast<std::ptrdiff_t>(std::min(index, paragraphs_.size()));
    paragraphs_.insert(at, std::make_move_iterator(inserted.begin()), std::make_move_iterator(inserted.end()));
}

void Document::removeParagraph(size_t index)
{
    if (index < paragraphs_.size()) {
        paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::string Document::text() const
{
    std::string result;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) {
            // The separator goes only between paragraphs, so n paragraphs add n - 1 bytes;
            // length() counts them the same way.
            result += paragraphBreak;
        }
        result += paragraphs_[i].text();
    }
    return result;
}

size_t Document::length() const
{
    // One byte per paragraph break: three paragraphs of 2, 0 and 4 bytes give 2 + 6 = 8, matching
    // text().size().
    size_t length = paragraphs_.empty() ? 0 : paragraphs_.size() - 1;
    for (const Paragraph& paragraph : paragraphs_) {
        length += paragraphLength(paragraph);
    }
    return length;
}

std::string Document::textRange(size_t start, size_t length) const
{
    // Builds the whole text on each call, so the cost grows with the document rather than the
    // range; substr cuts a length past the end to what remains.
    const std::string all = text();
    if (start >= all.size()) {
        return {};
    }
    return all.substr(start, length);
}

std::optional<size_t> Document::find(std::string_view needle, size_t from, FindOptions options) const
{
    const std::string haystack = text();
    // An empty needle finds nothing here, rather than matching at from.
    if (needle.empty() || from >= haystack.size()) {
        return std::nullopt;
    }
    const auto equal = [&](char a, char b) {
        return options.matchCase ? a == b : asciiLower(a) == asciiLower(b);
    };
    const auto begin = haystack.begin() + static_cast<std::ptrdiff_t>(from);
    // The search runs over text(), so a match may span paragraph breaks, and the result is a byte
    // offset into that string.
    const auto found = std::search(begin, haystack.end(), needle.begin(), needle.end(), equal);
    if (found == haystack.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - haystack.begin());
}

void Document::formatRange(size_t start, size_t length, const std::function<void(CharFormat&)>& change)
{
    // end is start plus at most the bytes left after start, so start + length cannot overflow.
    // With a document of 8 bytes, start 3 and length SIZE_MAX give end 8. A start past the end
    // gives end == start, and nothing changes.
    const size_t end = start + std::min(length, this->length() - std::min(start, this->length()));
    size_t paragraphStart = 0;
    for (Paragraph& paragraph : paragraphs_) {
        const size_t paragraphEnd = paragraphStart + paragraphLength(paragraph);
        if (paragraphStart >= end) {
            break;
        }
        // Only paragraphs overlapping [start, end) are touched, with bounds made relative to the
        // paragraph. In "ab\ncd", start 1 and length 3 give end 4: the first paragraph is
        // formatted over [1, 2), and the second, starting at 3, over [0, 1).
        if (paragraphEnd > start) {
            formatWithinParagraph(paragraph, std::max(start, paragraphStart) - paragraphStart,
                                  std::min(end, paragraphEnd) - paragraphStart, change);
        }
        paragraphStart = paragraphEnd + 1; // the paragraph break
    }
}

void Document::colorRange(size_t start, size_t length, Color color)
{
    // The lambda captures color by value, so it does not depend on the caller's variable.
    formatRange(start, length, [color](CharFormat& format) { format.color = color; });
}

void Document::styleRange(size_t start, size_t length, FontStyle style)
{
    formatRange(start, length, [style](CharFormat& format) { format.style = style; });
}

} // namespace verdalis::rtf
