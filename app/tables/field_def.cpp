/*
 * Gives each column kind the name used in error messages and sorts kinds into whole-number and
 * fractional groups, which key building and searching use to compare numbers by value.
 */
#include "tables/field_def.h"

namespace verdalis {

std::string_view fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Text: return "text";
    case FieldType::Integer: return "integer";
    case FieldType::Float: return "float";
    case FieldType::Logical: return "logical";
    case FieldType::Date: return "date";
    case FieldType::Short: return "short";
    case FieldType::Money: return "money";
    case FieldType::Time: return "time";
    case FieldType::Timestamp: return "timestamp";
    case FieldType::AutoIncrement: return "autoincrement";
    case FieldType::Memo: return "memo";
    case FieldType::Binary: return "binary";
    // BCD is the only name written in capitals.
    case FieldType::Bcd: return "BCD";
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return "unknown";
}

bool isWholeNumberType(FieldType type)
{
    // AutoIncrement counts as a whole number, like Integer and Short.
    return type == FieldType::Integer || type == FieldType::Short || type == FieldType::AutoIncrement;
}

bool isFractionalType(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Money || type == FieldType::Bcd;
}

} // namespace verdalis
