// The byte layout of dBASE table files, shared by their reader and writer
// (dbase_format.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace verdalis::dbase_layout {

inline constexpr size_t kHeaderPrefixSize = 32;
inline constexpr size_t kDescriptorSize = 32;
inline constexpr size_t kVersionOffset = 0;
inline constexpr size_t kRecordCountOffset = 4;
inline constexpr size_t kHeaderLengthOffset = 8;
inline constexpr size_t kRecordLengthOffset = 10;
inline constexpr size_t kLanguageDriverOffset = 29;
inline constexpr size_t kNameLength = 11; // ten characters and a NUL
inline constexpr size_t kMaxNameCharacters = 10;
inline constexpr size_t kTypeOffset = 11;
inline constexpr size_t kLengthOffset = 16;
inline constexpr size_t kDecimalsOffset = 17;
inline constexpr char kHeaderTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kLiveRecord = ' ';
inline constexpr char kDeletedRecord = '*';
inline constexpr uint8_t kVersionMask = 0x07;
inline constexpr uint8_t kDbase3Version = 0x03;
inline constexpr uint8_t kDbase7Version = 0x04;
inline constexpr uint8_t kDbase3WithMemo = 0x83;
inline constexpr uint8_t kFoxPro2WithMemo = 0xF5;
inline constexpr uint8_t kVisualFoxPro = 0x30;
inline constexpr uint8_t kVisualFoxProAutoIncrement = 0x31;
inline constexpr uint8_t kVisualFoxProVarchar = 0x32;
// Bit 7 of the version byte: the table has a dBASE memo file.
inline constexpr uint8_t kDbaseMemoFlag = 0x80;
// dBASE 7 headers: the prefix holds the language driver's name; each
// descriptor is 48 bytes with a 32-byte name.
inline constexpr size_t kDbase7PrefixSize = 68;
inline constexpr size_t kDbase7DescriptorSize = 48;
inline constexpr size_t kDbase7NameLength = 32;
inline constexpr size_t kDbase7TypeOffset = 32;
inline constexpr size_t kDbase7LengthOffset = 33;
inline constexpr size_t kDbase7DecimalsOffset = 34;
inline constexpr size_t kUpdateDateOffset = 1;
inline constexpr size_t kMemoBlockTextWidth = 10;
inline constexpr int kJulianDayOfDayZero = 1'721'425; // the Julian day of 0000-12-31

// Column widths of the types this program writes and checks.
inline constexpr int kDateLength = 8;
inline constexpr int kLogicalLength = 1;
inline constexpr int kIntegerWidth = 11; // "-2147483648"
inline constexpr int kFloatWidth = 20;
inline constexpr int kFloatDecimals = 10;
inline constexpr int kMaxNumericWidth = 32;
inline constexpr int kMaxTextLength = 255;

} // namespace verdalis::dbase_layout
