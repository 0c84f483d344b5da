// Paradox files laid out byte by byte, for tests that read what other
// programs write and compare what the engine writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis::testing::paradox_layout {

struct PxField {
    uint8_t type;
    uint8_t size;
    std::string name;
};

struct PxBlock {
    uint16_t next;
    uint16_t prev;
    std::vector<std::string> records;
};

struct PxFile {
    uint8_t version = 0x0C;
    uint8_t fileType = 2; // unkeyed
    uint16_t keyFields = 0;
    uint8_t blockKb = 1;
    uint16_t firstBlock = 1;
    int32_t autoIncrement = 0;
    std::string tableName = "fixture";
    std::vector<PxField> fields;
    std::vector<PxBlock> blocks;
};

inline void put16(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

inline void put32(std::string& b, size_t at, uint32_t v)
{
    put16(b, at, static_cast<uint16_t>(v));
    put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

inline std::string hex(std::string_view digits)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

inline std::string handMade(const PxFile& f)
{
    constexpr size_t kHeaderSize = 0x800;
    size_t recordSize = 0;
    for (const PxField& field : f.fields) {
        recordSize += field.type == 0x17 ? 17 : field.size; // BCD: the size byte holds the decimals
    }
    uint32_t recordCount = 0;
    for (const PxBlock& block : f.blocks) {
        recordCount += static_cast<uint32_t>(block.records.size());
    }
    const auto n = static_cast<uint16_t>(f.fields.size());
    const auto blocks = static_cast<uint16_t>(f.blocks.size());
    std::string b(kHeaderSize, '\0');
    put16(b, 0x00, static_cast<uint16_t>(recordSize));
    put16(b, 0x02, kHeaderSize);
    b[0x04] = static_cast<char>(f.fileType);
    b[0x05] = static_cast<char>(f.blockKb);
    put32(b, 0x06, recordCount);
    put16(b, 0x0A, blocks);
    put16(b, 0x0C, blocks);
    put16(b, 0x0E, blocks == 0 ? 0 : f.firstBlock);
    put16(b, 0x10, blocks);
    put16(b, 0x21, n);
    put16(b, 0x23, f.keyFields);
    b[0x39] = static_cast<char>(f.version);
    put16(b, 0x3A, blocks);
    put16(b, 0x3E, 0x1F0F);
    put32(b, 0x49, static_cast<uint32_t>(f.autoIncrement));
    size_t at = 0x58;
    if (f.version >= 0x05) {
        put32(b, 0x25, 0xFF00FF00); // encryption moved to 0x5C, zero there
        put16(b, 0x58, static_cast<uint16_t>(0x0100 + f.version));
        put16(b, 0x5A, static_cast<uint16_t>(0x0100 + f.version));
        put16(b, 0x64, static_cast<uint16_t>(n + 1));
        put16(b, 0x68, n);
        put16(b, 0x6A, 1252);
        at = 0x78;
    }
    for (const PxField& field : f.fields) {
        b[at++] = static_cast<char>(field.type);
        b[at++] = static_cast<char>(field.size);
    }
    at += 4 * (n + 1);
    b.replace(at, f.tableName.size(), f.tableName);
    at += f.version == 0x0C ? 261 : 79;
    for (const PxField& field : f.fields) {
        b.replace(at, field.name.size(), field.name);
        at += field.name.size() + 1;
    }
    const size_t fieldNumbersAt = at;
    for (uint16_t i = 1; i <= n; ++i) {
        put16(b, at, i);
        at += 2;
    }
    b.replace(at, 5, "ascii");
    if (f.version >= 0x05) {
        // What the native engine also fills in: the header's real size, the
        // offsets (from 0x58) of the field numbers and of the sort order
        // name, the change counters and constant flags.
        put16(b, 0x51, static_cast<uint16_t>(at + 6));
        put16(b, 0x66, static_cast<uint16_t>(fieldNumbersAt - 0x58));
        put16(b, 0x6E, static_cast<uint16_t>(at - 0x58));
        b[0x2D] = 2;
        b[0x2E] = 1;
        b[0x56] = 0x20;
        put16(b, 0x6C, 0x0101);
    }
    for (const PxBlock& block : f.blocks) {
        std::string data(size_t{f.blockKb} * 1024, '\0');
        put16(data, 0, block.next);
        put16(data, 2, block.prev);
        put16(data, 4, static_cast<uint16_t>((static_cast<int>(block.records.size()) - 1) * static_cast<int>(recordSize)));
        size_t pos = 6;
        for (const std::string& record : block.records) {
            data.replace(pos, record.size(), record);
            pos += record.size();
        }
        b += data;
    }
    return b;
}

// The file with its update time (header offset 0x60, version 4 and later)
// cleared, for comparisons with a hand-made layout.
inline std::string withoutUpdateTime(std::string bytes)
{
    std::fill(bytes.begin() + 0x60, bytes.begin() + 0x64, '\0');
    return bytes;
}

} // namespace verdalis::testing::paradox_layout
