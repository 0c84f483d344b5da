// The code pages of table text. On disk each table holds its text in one
// code page, named by its Windows number (437 and 850 in DOS tables, 1252 in
// Windows ones, 28591 for ISO 8859-1 ...); in memory text is UTF-8.
// Conversions go through the C library's iconv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis {

inline constexpr uint16_t kWindowsAnsiCodePage = 1252;
inline constexpr uint16_t kDosUsCodePage = 437;

// True when iconv converts this code page.
bool isKnownCodePage(uint16_t codePage);

// The text of `bytes` in `codePage` as UTF-8. Never fails: a byte the code
// page leaves unassigned reads as the C1 control character of its value
// when it is one of 0x80..0x9F (as Windows reads it, so it writes back),
// and as U+FFFD otherwise. Raises TableError for an unknown code page.
std::string decodeText(std::string_view bytes, uint16_t codePage);

// The bytes of UTF-8 `text` in `codePage`. Raises TableError naming `column`
// when the text is not valid UTF-8 or holds a character the code page lacks.
std::string encodeText(std::string_view text, uint16_t codePage, std::string_view column);

// Windows-1252, the code page of new tables.
std::string utf8ToWindows1252(std::string_view text, std::string_view column);

// The code page of a dBASE language driver byte (the "code page mark" at
// header offset 29); nothing for 0 and for marks without a known page.
std::optional<uint16_t> codePageOfDbaseDriver(uint8_t driver);

// The code page a .cpg file beside a dBASE table names ("1252", "CP437",
// "ISO-8859-1", "UTF-8" is not among them); nothing when it names none.
std::optional<uint16_t> codePageOfCpgText(std::string_view text);

} // namespace verdalis
