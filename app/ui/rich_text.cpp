/*
 * Keeps the box's document, its insertion format and its selection. Each edit of the text goes
 * through contentChanged, which pulls the selection back inside the document and announces a
 * Document change. Selecting announces a Selection change. Colouring or styling the selection
 * announces a Document change without clamping, since it does not change the text's length.
 */
#include "ui/rich_text.h"

#include "richtext/document_file.h"

#include <algorithm>

namespace verdalis::ui {

void RichText::setDocument(rtf::Document document)
{
    document_ = std::move(document);
    contentChanged();
}

void RichText::clear()
{
    setDocument({});
}

std::string RichText::line(size_t index) const
{
    // An index at or past the last paragraph gives an empty string instead of raising.
    return index < document_.paragraphCount() ? document_.paragraphs()[index].text() : std::string();
}

void RichText::appendLine(std::string_view text)
{
    document_.appendText(text, insertionFormat_);
    contentChanged();
}

void RichText::appendLine(std::string_view text, const rtf::CharFormat& format)
{
    // The format stays the insertion format, so later appends without a format take it too.
    insertionFormat_ = format;
    appendLine(text);
}

void RichText::insertLine(size_t index, std::string_view text, const rtf::CharFormat& format)
{
    document_.insertText(index, text, format);
    contentChanged();
}

void RichText::deleteLine(size_t index)
{
    document_.removeParagraph(index);
    contentChanged();
}

void RichText::load(const std::filesystem::path& path)
{
    setDocument(rtf::loadDocument(path));
}

void RichText::setReadOnly(bool readOnly)
{
    assign(readOnly_, readOnly, Property::ReadOnly);
}

void RichText::setWordWrap(bool wrap)
{
    assign(wordWrap_, wrap, Property::Font);
}

std::optional<size_t> RichText::find(std::string_view text, size_t from, rtf::FindOptions options) const
{
    return document_.find(text, from, options);
}

void RichText::select(size_t start, size_t length)
{
    // Clamping example: with a length of 10, select(8, 5) gives start 8 and length 2, and
    // select(20, 1) gives start 10 and length 0.
    const size_t total = document_.length();
    selStart_ = std::min(start, total);
    selLength_ = std::min(length, total - selStart_);
    changed(Property::Selection);
}

void RichText::setSelectionColor(Color color)
{
    document_.colorRange(selStart_, selLength_, color);
    changed(Property::Document);
}

void RichText::setSelectionStyle(rtf::FontStyle style)
{
    document_.styleRange(selStart_, selLength_, style);
    changed(Property::Document);
}

void RichText::contentChanged()
{
    // Only a selection can reach past the end of the changed text; the
    // length is counted over the whole document, and a report appends to
    // it line by line.
    if (selStart_ != 0 || selLength_ != 0) {
        // Example: a selection of 4 from 12 in a 20-character document that is cleared becomes
        // start 0, length 0.
        const size_t total = document_.length();
        selStart_ = std::min(selStart_, total);
        selLength_ = std::min(selLength_, total - selStart_);
    }
    changed(Property::Document);
}

} // namespace verdalis::ui
