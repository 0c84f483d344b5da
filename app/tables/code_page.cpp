/*
 * Converts table text between on-disk code pages and UTF-8 through iconv, and works out a table's
 * code page from a dBASE driver byte or from .cpg text. iconvName turns a code page number into an
 * iconv name. converter keeps one open iconv handle per code page, direction and thread, and
 * resets it to its initial state before each use. decodeText and encodeText both run convert in a
 * loop, deal with each byte or character iconv refuses, and carry on after it. Decoding
 * substitutes a character; encoding keeps C1 characters that decode back to themselves and
 * otherwise raises TableError.
 */
#include "tables/code_page.h"

#include "tables/table_error.h"
#include "tables/text_fold.h"
#include "util/text_encoding.h"

#include <cerrno>
#include <charconv>
#include <iconv.h>
#include <map>
#include <memory>
#include <optional>

namespace verdalis {
namespace {

constexpr uint16_t kIsoLatinBase = 28590; // 28591 is ISO 8859-1
constexpr uint16_t kIsoLatinLast = 28605; // ISO 8859-15
constexpr uint16_t kKoi8r = 20866;
constexpr uint16_t kMacRoman = 10000;
constexpr uint8_t kFirstC1 = 0x80;
constexpr uint8_t kLastC1 = 0x9F;

std::string iconvName(uint16_t codePage)
{
    // Only 28591 to 28605 take the ISO form; for example 28595 gives "ISO-8859-5".
    if (codePage > kIsoLatinBase && codePage <= kIsoLatinLast) {
        return "ISO-8859-" + std::to_string(codePage - kIsoLatinBase);
    }
    switch (codePage) {
    case kKoi8r: return "KOI8-R";
    case kMacRoman: return "MACINTOSH";
    case 936: return "GBK";
    case 950: return "BIG5";
    // Other numbers get the CP prefix, so 437 gives "CP437". Whether iconv knows the name is found
    // out only when converter opens it.
    default: return "CP" + std::to_string(codePage);
    }
}

struct IconvCloser {
    // Used with unique_ptr<void>, this deleter closes each cached handle when the thread's map is
    // destroyed.
    void operator()(void* handle) const { ::iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// One converter per code page and direction and thread: opening one costs
// far more than a cell's conversion, and a converter keeps state.
iconv_t converter(uint16_t codePage, bool toUtf8)
{
    thread_local std::map<std::pair<uint16_t, bool>, IconvHandle> converters;
    // operator[] creates an empty slot on first use. A failed open leaves the slot empty, so a
    // later call tries to open it again.
    auto& slot = converters[{codePage, toUtf8}];
    if (!slot) {
        const std::string name = iconvName(codePage);
        // iconv_open takes the target encoding first, so the argument order flips with the
        // direction.
        const iconv_t handle = toUtf8 ? ::iconv_open("UTF-8", name.c_str()) : ::iconv_open(name.c_str(), "UTF-8");
        if (handle == reinterpret_cast<iconv_t>(-1)) {
            return handle;
        }
        slot.reset(handle);
    }
    ::iconv(static_cast<iconv_t>(slot.get()), nullptr, nullptr, nullptr, nullptr);
    // The call with null buffers just before this line returns the handle to its initial shift
    // state, so state left by an earlier conversion on this thread does not carry into the next
    // one.
    return static_cast<iconv_t>(slot.get());
}

iconv_t requireConverter(uint16_t codePage, bool toUtf8)
{
    const iconv_t handle = converter(codePage, toUtf8);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        throw TableError("the code page " + std::to_string(codePage) + " is not known");
    }
    return handle;
}

bool isAscii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Converts as much of `in` as iconv can; returns false with `in` at the
// first byte it could not convert.
bool convert(iconv_t handle, std::string_view& in, std::string& out)
{
    // Output goes through a fixed buffer. E2BIG only means the buffer filled, so the loop keeps
    // what was written and calls iconv again.
    char buffer[1024];
    while (!in.empty()) {
        char* source = const_cast<char*>(in.data());
        size_t sourceLeft = in.size();
        char* target = buffer;
        size_t targetLeft = sizeof buffer;
        const size_t result = ::iconv(handle, &source, &sourceLeft, &target, &targetLeft);
        // Bytes converted before an error are kept, and `in` advances by exactly what iconv
        // consumed, so on failure it starts at the refused byte.
        out.append(buffer, static_cast<size_t>(target - buffer));
        in.remove_prefix(in.size() - sourceLeft);
        // Any other error, such as an invalid or incomplete sequence, stops the loop and leaves
        // the decision to the caller.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isKnownCodePage(uint16_t codePage)
{
    // Asked for every cell of text: the last answer saves the converter's
    // lookup and reset, which cost more than copying text in ASCII.
    thread_local std::optional<uint16_t> lastKnown;
    // Only positive answers are cached, so an unknown code page is looked up again on every call.
    if (lastKnown == codePage) {
        return true;
    }
    if (converter(codePage, true) == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    lastKnown = codePage;
    return true;
}

std::string decodeText(std::string_view bytes, uint16_t codePage)
{
    // Every code page tables use agrees with ASCII.
    if (isAscii(bytes) && isKnownCodePage(codePage)) {
        return std::string(bytes);
    }
    const iconv_t handle = requireConverter(codePage, true);
    std::string out;
    // Twice the input is reserved because one byte can become several UTF-8 bytes.
    out.reserve(bytes.size() * 2);
    while (!convert(handle, bytes, out)) {
        // The refused byte becomes a character of its own: 0x81 reads as U+0081, and a byte above
        // 0x9F as U+FFFD. Then that one byte is skipped and the state is reset before the rest is
        // converted.
        const auto byte = static_cast<uint8_t>(bytes.front());
        appendUtf8(out, byte >= kFirstC1 && byte <= kLastC1 ? char32_t{byte} : replacementCharacter);
        bytes.remove_prefix(1);
        ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string encodeText(std::string_view text, uint16_t codePage, std::string_view column)
{
    // UTF-8 is checked first, so bad input raises this error instead of failing inside iconv.
    if (!isValidUtf8(text)) {
        throw TableError("column " + std::string(column) + ": the text is not valid UTF-8");
    }
    // The converter is required before the ASCII shortcut, so an unknown code page raises
    // TableError even for plain ASCII text.
    const iconv_t handle = requireConverter(codePage, false);
    if (isAscii(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    while (!convert(handle, text, out)) {
        size_t end = 0;
        // end starts at 0 and nextCodePoint moves it past the refused character, so text.substr(0,
        // end) holds that character's UTF-8 bytes.
        const char32_t character = nextCodePoint(text, end);
        // The C1 characters that stand for unassigned bytes write back as
        // those bytes.
        if (character >= kFirstC1 && character <= kLastC1 && decodeText(std::string(1, static_cast<char>(character)), codePage)
                                                                    == text.substr(0, end)) {
            // Example: under code page 1252, U+0081 is kept as the byte 0x81 when decoding the
            // single byte 0x81 gives U+0081 again, so reading and writing give back the same byte.
            out += static_cast<char>(character);
            text.remove_prefix(end);
            ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        throw TableError("column " + std::string(column) + ": the character '" + std::string(text.substr(0, end))
                         + "' cannot be stored (the table holds text in code page " + std::to_string(codePage) + ")");
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text, std::string_view column)
{
    return encodeText(text, kWindowsAnsiCodePage, column);
}

std::optional<uint16_t> codePageOfDbaseDriver(uint8_t driver)
{
    // The language driver marks of dBASE, FoxPro and Visual FoxPro.
    static const std::map<uint8_t, uint16_t> kDrivers = {
        {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
        {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},   {0x10, 850},  {0x11, 437},  {0x12, 850},
        {0x13, 932},  {0x14, 850},  {0x15, 437},  {0x16, 850},   {0x17, 865},  {0x18, 437},  {0x19, 437},
        {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850},   {0x1F, 852},  {0x22, 852},  {0x23, 852},
        {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},   {0x40, 852},  {0x4D, 936},  {0x4E, 949},
        {0x4F, 950},  {0x50, 874},  {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},  {0x65, 866},
        {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},   {0x6C, 863},  {0x78, 950},  {0x79, 949},
        {0x7A, 936},  {0x7B, 932},  {0x7C, 874},  {0x7D, 1255},  {0x7E, 1256}, {0x86, 737},  {0x87, 852},
        {0x88, 857},  {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254},  {0xCB, 1253}, {0xCC, 1257},
    };
    // A byte missing from the table, 0 included, gives nothing.
    const auto it = kDrivers.find(driver);
    if (it == kDrivers.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<uint16_t> codePageOfCpgText(std::string_view text)
{
    // Folding case lets "CP437" and "cp437" match the lower-case prefixes. Only trailing newlines,
    // carriage returns and blanks are trimmed.
    std::string name = foldCase(text);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) {
        name.pop_back();
    }
    std::string_view digits = name;
    // At most one prefix is removed: the first one that matches.
    for (const std::string_view prefix : {"windows-", "cp", "ibm", "ansi ", "oem "}) {
        if (digits.starts_with(prefix)) {
            digits.remove_prefix(prefix.size());
            break;
        }
    }
    int number = 0;
    // The ISO forms are checked on the whole name and take the number after the last hyphen, so
    // "iso-8859-1" gives 28590 + 1 = 28591. Numbers outside 1 to 15 give nothing.
    if (name.starts_with("iso-8859-") || name.starts_with("iso8859-") || name.starts_with("8859-")) {
        digits = std::string_view(name).substr(name.rfind('-') + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size() && number >= 1 && number <= 15) {
            return static_cast<uint16_t>(kIsoLatinBase + number);
        }
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Any other text must be nothing but a positive number up to 65535 that iconv knows. So
    // "utf-8" gives nothing, and "windows-1252" gives 1252 once iconv opens it.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number <= 0
        || number > UINT16_MAX || !isKnownCodePage(static_cast<uint16_t>(number))) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(number);
}

} // namespace verdalis
