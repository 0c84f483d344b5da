/*
 * Checks a value against the column it will be saved to before anything is written, and words the
 * refusal. refusalOf checks only non-empty text: text and memo columns by code page and character
 * count, other columns by parsing the text as a whole number or as a number. Doubles and empties
 * always pass. engineRefusal words a failure that the table engine reported after these checks, in
 * the same 'field: reason' form.
 */
#include "records/saved_values.h"

#include "util/number_text.h"
#include "util/text_encoding.h"

namespace verdalis::records {

namespace {

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string refusal(const SavedValue& saved, std::string_view reason)
{
    return std::string(saved.field) + ": " + std::string(reason);
}

// The first character of the text that Windows-1252 has no byte for.
std::optional<std::string> firstUnstorableCharacter(std::string_view text)
{
    // nextCodePoint advances offset, so the loop steps one encoded character at a time. The
    // returned substring spans that whole character, even when it takes several bytes.
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const char32_t character = nextCodePoint(text, offset);
        // A decoding failure, signalled by the replacement character, is refused the same way as a
        // character that Windows-1252 lacks.
        if (character == replacementCharacter || !toWindows1252(character)) {
            return std::string(text.substr(start, offset - start));
        }
    }
    return std::nullopt;
}

std::optional<std::string> textRefusal(const FieldDef& column, const SavedValue& saved, const std::string& text)
{
    if (const auto character = firstUnstorableCharacter(text)) {
        return refusal(saved, quoted(*character) + " cannot be stored in the record table");
    }
    // Characters are counted, not bytes, so 'é' uses one of a column size of 1.
    if (characterCount(text) > static_cast<size_t>(column.size)) {
        return refusal(saved, "at most " + std::to_string(column.size) + " characters");
    }
    return std::nullopt;
}

std::optional<std::string> numberTextRefusal(const FieldDef& column, const SavedValue& saved, const std::string& text)
{
    // Integer and Short columns need a whole number. Every other non-text type accepts any text
    // that tryTextToNumber parses.
    if (column.type == FieldType::Integer || column.type == FieldType::Short) {
        int32_t whole = 0;
        if (!tryTextToInteger(text, whole)) {
            return refusal(saved, quoted(text) + " is not a whole number");
        }
        return std::nullopt;
    }
    double number = 0;
    if (!tryTextToNumber(text, number)) {
        return refusal(saved, quoted(text) + " is not a number");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> refusalOf(const FieldDef& column, const SavedValue& saved)
{
    const auto* text = std::get_if<std::string>(&saved.value);
    // Doubles, EmptyValue and empty text never get a refusal here.
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    if (column.type == FieldType::Text || column.type == FieldType::Memo) {
        return textRefusal(column, saved, *text);
    }
    return numberTextRefusal(column, saved, *text);
}

std::string engineRefusal(const SavedValue& saved)
{
    if (const auto* text = std::get_if<std::string>(&saved.value)) {
        return refusal(saved, quoted(*text) + " cannot be stored in the record table");
    }
    if (const auto* number = std::get_if<double>(&saved.value)) {
        return refusal(saved, quoted(shortestDecimal(*number)) + " cannot be stored in the record table");
    }
    return refusal(saved, "cannot be emptied in the record table");
}

} // namespace verdalis::records
