/*
 * Converts cell values between their stored form and text or numbers, choosing the rules by the
 * column's FieldType. A Value holds nothing, text, a logical, a double or a 64-bit whole number.
 * In date columns the whole number is read as a day number and in time columns as a time of day;
 * timestamps are doubles of milliseconds combining the two. The private parsers return an empty
 * optional on bad input, and the public functions turn that into a ConversionError naming the
 * column through rejectText or rejectNumericUse.
 */
#include "tables/cell_value.h"

#include "tables/calendar.h"
#include "tables/decimal_text.h"
#include "tables/text_fold.h"
#include "util/number_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace verdalis {
namespace {

[[noreturn]] void rejectText(const FieldDef& field, std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid " + std::string(fieldTypeName(field.type))
                          + " value for column " + field.name);
}

[[noreturn]] void rejectNumericUse(const FieldDef& field)
{
    throw ConversionError("column " + field.name + " (" + std::string(fieldTypeName(field.type))
                          + ") cannot be used as a number");
}

std::optional<int64_t> parseWholeNumber(std::string_view text)
{
    // Only blanks are trimmed. A leading '+' is dropped because std::from_chars does not take one,
    // so " +42 " reads 42.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects text left empty after trimming, values outside the int64 range (from_chars reports
    // an error) and trailing characters, as in "12a" or "1.5".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(std::string_view text)
{
    double number = 0;
    if (!tryTextToNumber(text, number)) {
        return std::nullopt;
    }
    return number;
}

// "M/D/YYYY" with one- or two-digit month and day.
std::optional<CalendarDate> parseMonthDayYear(std::string_view text)
{
    CalendarDate date;
    // The three pointers let one loop fill month, day and year in that order.
    int* parts[] = {&date.month, &date.day, &date.year};
    size_t pos = 0;
    for (size_t i = 0; i < 3; ++i) {
        // The first two parts end at a slash and the year at the end of the text. The end == pos
        // test rejects an empty part, as in "1//2".
        const size_t end = i < 2 ? text.find('/', pos) : text.size();
        if (end == std::string_view::npos || end == pos) {
            return std::nullopt;
        }
        const std::string_view digits = text.substr(pos, end - pos);
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *parts[i]);
        if (error != std::errc() || last != digits.data() + digits.size()) {
            return std::nullopt;
        }
        pos = end + 1;
    }
    if (!isValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

std::optional<int64_t> parseDay(std::string_view text)
{
    // The ISO form is tried first, then M/D/YYYY; either one ends as a day number.
    auto date = parseIsoDate(text);
    if (!date) {
        date = parseMonthDayYear(text);
    }
    if (!date) {
        return std::nullopt;
    }
    return dayNumberFromCivil(*date);
}

std::optional<double> parseTimestamp(std::string_view text)
{
    const size_t blank = text.find(' ');
    const auto day = parseDay(text.substr(0, blank));
    // Without a blank the time stays 0, so a date alone reads as the start of that day.
    std::optional<int64_t> time = 0;
    if (blank != std::string_view::npos) {
        time = parseTimeOfDay(text.substr(blank + 1));
    }
    if (!day || !time) {
        return std::nullopt;
    }
    // Example: day 2 with time 500 gives 2 × kMillisecondsPerDay + 500.
    return static_cast<double>(*day * kMillisecondsPerDay + *time);
}

std::optional<bool> parseLogical(std::string_view text)
{
    // Case is folded once, so "YES" and "yes" both match.
    const std::string folded = foldCase(text);
    for (const char* word : {"true", "t", "yes", "y", "1"}) {
        if (folded == word) {
            return true;
        }
    }
    for (const char* word : {"false", "f", "no", "n", "0"}) {
        if (folded == word) {
            return false;
        }
    }
    return std::nullopt;
}

// Whole numbers beyond this are not converted: the cast would overflow.
constexpr double kWholeNumberLimit = 9.0e18;

std::optional<int64_t> roundToWhole(double number)
{
    // std::nearbyint rounds in the current rounding mode, which is half to even by default: 2.5
    // gives 2 and 3.5 gives 4. The negated comparison also rejects NaN, because every comparison
    // with NaN is false. The 9.0e18 limit stays below the int64 maximum of about 9.22e18.
    const double rounded = std::nearbyint(number);
    if (!(std::fabs(rounded) <= kWholeNumberLimit)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(rounded);
}

std::string timestampText(double milliseconds)
{
    // Negative, NaN and over-large values are written as plain decimal text instead of a date and
    // time.
    if (!(milliseconds >= 0 && milliseconds <= kWholeNumberLimit)) {
        return decimalText(milliseconds);
    }
    // Flooring drops fractional milliseconds. The division gives the day number and the remainder
    // gives the time of day.
    const auto total = static_cast<int64_t>(std::floor(milliseconds));
    const int64_t day = total / kMillisecondsPerDay;
    return formatIsoDate(civilFromDayNumber(day)) + " " + formatTimeOfDay(total % kMillisecondsPerDay);
}

} // namespace

std::string cellText(const FieldDef& field, const Value& value)
{
    // The checks run in the order of the Value alternatives, so only a whole number reaches the
    // switch, which reads it by column type.
    if (std::holds_alternative<std::monostate>(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "True" : "False";
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return field.type == FieldType::Timestamp ? timestampText(*number) : decimalText(*number);
    }
    const int64_t whole = std::get<int64_t>(value);
    switch (field.type) {
    case FieldType::Date: return formatIsoDate(civilFromDayNumber(whole));
    case FieldType::Time: return formatTimeOfDay(whole);
    default: return std::to_string(whole);
    }
}

double cellNumber(const FieldDef& field, const Value& value)
{
    // An empty cell reads as 0 before any type check, so even a Binary column yields 0 when empty.
    if (isEmpty(value)) {
        return 0;
    }
    if (field.type == FieldType::Binary) {
        rejectNumericUse(field);
    }
    // Text is parsed before the logical, date and time checks, so a text value in such a column
    // still converts.
    if (const auto* text = std::get_if<std::string>(&value)) {
        return textToNumber(*text);
    }
    if (std::holds_alternative<bool>(value) || field.type == FieldType::Date || field.type == FieldType::Time
        || field.type == FieldType::Timestamp) {
        rejectNumericUse(field);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    return static_cast<double>(std::get<int64_t>(value));
}

int64_t cellInteger(const FieldDef& field, const Value& value)
{
    // Non-empty text goes through textToInteger; empty text falls through to cellNumber.
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) {
        return textToInteger(*text);
    }
    // A stored whole number is returned as is only for whole-number column types. In a date or
    // time column it goes on to cellNumber, which raises ConversionError.
    if (const auto* whole = std::get_if<int64_t>(&value); whole && isWholeNumberType(field.type)) {
        return *whole;
    }
    // Other values are rounded from cellNumber's result half to even, so 2.5 gives 2 and -1.5
    // gives -2.
    const auto whole = roundToWhole(cellNumber(field, value));
    if (!whole) {
        throw ConversionError("the value of column " + field.name + " is too large for a whole number");
    }
    return *whole;
}

Value cellFromText(const FieldDef& field, std::string_view text)
{
    // Empty text is checked first, so it gives an empty cell in every column type, the numeric
    // ones included.
    if (text.empty()) {
        return {};
    }
    // The generic lambda takes whichever optional a parser returns. rejectText never returns, so
    // the dereference runs only when a value was parsed.
    const auto accept = [&](const auto& parsed) -> Value {
        if (!parsed) {
            rejectText(field, text);
        }
        return *parsed;
    };
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Binary: return std::string(text);
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoIncrement: return accept(parseWholeNumber(text));
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Bcd: return accept(parseNumber(text));
    case FieldType::Logical: return accept(parseLogical(text));
    case FieldType::Date: return accept(parseDay(text));
    case FieldType::Time: return accept(parseTimeOfDay(text));
    case FieldType::Timestamp: return accept(parseTimestamp(text));
    }
    // Reached only for a type value that none of the cases names.
    rejectText(field, text);
}

Value cellFromNumber(const FieldDef& field, double number)
{
    // Infinity and NaN are refused before the switch, so roundToWhole below sees only finite
    // numbers.
    if (!std::isfinite(number)) {
        throw ConversionError("column " + field.name + " cannot hold " + decimalText(number));
    }
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Binary: return decimalText(number);
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Bcd:
    case FieldType::Timestamp: return number;
    case FieldType::Logical:
    case FieldType::Date:
    // rejectNumericUse never returns, so these cases do not fall into default.
    case FieldType::Time: rejectNumericUse(field);
    default: break;
    }
    // Integer-like columns round half to even, so 3.5 stores 4 and 2.5 stores 2. A value beyond
    // kWholeNumberLimit is refused.
    const auto whole = roundToWhole(number);
    if (!whole) {
        throw ConversionError("column " + field.name + " cannot hold " + decimalText(number));
    }
    return *whole;
}

Value cellFromInteger(const FieldDef& field, int64_t number)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Binary: return std::to_string(number);
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Bcd:
    case FieldType::Timestamp: return static_cast<double>(number);
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::Time: rejectNumericUse(field);
    // Whole-number columns keep the number unchanged.
    default: return number;
    }
}

} // namespace verdalis
