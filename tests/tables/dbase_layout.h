// dBASE files laid out byte by byte, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace verdalis::testing::dbase_layout {

struct HandField {
    std::string name;
    char type;
    uint8_t length;
    uint8_t decimals;
};

inline void putU16(std::string& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// A file in the dBASE III layout (any version byte): 32-byte header, 32-byte column
// descriptors, 0x0D, records with their deletion flag, 0x1A.
inline std::string handMadeDbf(const std::vector<HandField>& fields, const std::vector<std::string>& records,
                        uint8_t languageDriver = 0x57, uint8_t version = 0x03)
{
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(version);
    bytes[1] = 124; // 2024
    bytes[2] = 5;
    bytes[3] = 17;
    for (size_t byte = 0; byte < 4; ++byte) {
        bytes[4 + byte] = static_cast<char>((records.size() >> (8 * byte)) & 0xFF);
    }
    uint16_t recordLength = 1;
    for (const HandField& field : fields) {
        recordLength += field.length;
    }
    putU16(bytes, 8, static_cast<uint16_t>(32 + 32 * fields.size() + 1));
    putU16(bytes, 10, recordLength);
    bytes[29] = static_cast<char>(languageDriver);
    for (const HandField& field : fields) {
        std::string descriptor(32, '\0');
        descriptor.replace(0, field.name.size(), field.name);
        descriptor[11] = field.type;
        descriptor[16] = static_cast<char>(field.length);
        descriptor[17] = static_cast<char>(field.decimals);
        bytes += descriptor;
    }
    bytes += '\x0D';
    for (const std::string& record : records) {
        bytes += record;
    }
    bytes += '\x1A';
    return bytes;
}

} // namespace verdalis::testing::dbase_layout
