/*
 * Reads and writes a settings file by loading its whole text into a SettingsText on each call,
 * querying or changing that, and writing the whole text back for changes. Every call resolves the
 * path anew with resolvePathCaseInsensitive, so a file renamed to another letter case is still
 * found.
 */
#include "util/settings_file.h"

#include "util/atomic_file_write.h"
#include "util/case_insensitive_path.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace verdalis {

namespace fs = std::filesystem;

SettingsFile::SettingsFile(fs::path path) : path_(std::move(path)) {}

fs::path SettingsFile::resolvedPath() const { return resolvePathCaseInsensitive(path_); }

bool SettingsFile::exists() const
{
    std::error_code error;
    return fs::is_regular_file(resolvedPath(), error);
}

SettingsText SettingsFile::load() const
{
    std::ifstream file(resolvedPath(), std::ios::binary);
    // A file that cannot be opened gives an empty string, so it reads as a file with no sections.
    return SettingsText(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const
{
    // A missing key, or a key in a missing section, gives defaultValue, which is "error" unless
    // another is passed.
    return load().value(section, key).value_or(std::string(defaultValue));
}

bool SettingsFile::sectionExists(std::string_view section) const { return load().hasSection(section); }

std::vector<std::string> SettingsFile::sectionNames() const { return load().sectionNames(); }

std::vector<std::string> SettingsFile::sectionEntries(std::string_view section) const
{
    return load().entries(section);
}

void SettingsFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    SettingsText text = load();
    text.setValue(section, key, value);
    // The whole file is rewritten with the one key changed, through writeFileAtomically at the
    // resolved spelling.
    writeFileAtomically(resolvedPath(), text.text());
}

void SettingsFile::deleteKey(std::string_view section, std::string_view key)
{
    SettingsText text = load();
    // Nothing is written when the key was not there, so the file stays untouched.
    if (text.removeKey(section, key)) {
        writeFileAtomically(resolvedPath(), text.text());
    }
}

} // namespace verdalis
