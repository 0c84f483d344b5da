/*
 * Unpacks the files that a package carries in its own bytes. The switches are parsed first, and a
 * bad switch stops the run before the entry table is read. Each entry's data is a slice of the
 * package bytes, taken at its offset and size. The slice is staged under a hidden ".part" name and
 * then renamed into the target folder. Files that already exist are kept unless "/o" is given. The
 * first failure ends the run with status 1, and entries already written stay in place.
 */
#include "unpack.h"

#include "updates/package_archive.h"
#include "util/text_case.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace verdalis::package {

namespace {

namespace fs = std::filesystem;

// The defaults keep existing files, print one line per entry and unpack into the working folder.
struct Switches {
    bool overwrite = false;
    bool silent = false;
    fs::path target = ".";
};

// Switches match regardless of case, so "/O" counts as "/o". "/d" takes the next argument as its
// folder, and if "/d" is repeated the last one wins. A trailing "/d" with no folder is rejected
// like an unknown word. "/a" is accepted and changes nothing.
bool parseSwitches(const std::vector<std::string>& arguments, Switches& switches)
{
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string option = toLowerAscii(arguments[index]);
        if (option == "/o") {
            switches.overwrite = true;
        } else if (option == "/s") {
            switches.silent = true;
        } else if (option == "/d" && index + 1 < arguments.size()) {
            switches.target = arguments[++index];
        } else if (option != "/a") {
            return false;
        }
    }
    return true;
}

// Writes through a temporary name, so a file is whole or not there.
bool writeEntry(const fs::path& path, std::string_view data, bool executable)
{
    // Missing parent folders are created before staging.
    fs::create_directories(path.parent_path());
    // For example, "bin/tool" is staged as "bin/.~tool.part". Because the staged file sits in the
    // same folder, the rename stays inside one directory.
    const fs::path partial = path.parent_path() / (".~" + path.filename().string() + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) {
            return false;
        }
    }
    // The mode is set on the staged file, so the final name never appears without its execute bit.
    fs::permissions(partial, executable ? fs::perms(0755) : fs::perms(0644));
    // The rename replaces a file that already exists there. Failures throw filesystem_error, which
    // unpackFromArguments catches.
    fs::rename(partial, path);
    return true;
}

} // namespace

int unpackFromArguments(const std::string& packagePath, const std::string& bytes,
                        const std::vector<std::string>& arguments)
{
    Switches switches;
    if (!parseSwitches(arguments, switches)) {
        std::cerr << "usage: " << packagePath << " [/a] [/o] [/s] [/d <folder>]\n";
        return 2;
    }
    const auto entries = updates::readPackageEntries(bytes);
    if (!entries) {
        std::cerr << packagePath << ": the package is damaged\n";
        return 1;
    }
    try {
        for (const auto& entry : *entries) {
            const fs::path path = switches.target / entry.name;
            // Without "/o", an existing path is skipped whatever its contents, and the run goes
            // on.
            if (fs::exists(path) && !switches.overwrite) {
                if (!switches.silent) {
                    std::cout << "kept " << path.string() << "\n";
                }
                continue;
            }
            // The entry data is a view into the package bytes, not a copy.
            if (!writeEntry(path, std::string_view(bytes).substr(entry.offset, entry.size), entry.executable)) {
                std::cerr << packagePath << ": cannot write " << path.string() << "\n";
                return 1;
            }
            if (!switches.silent) {
                std::cout << "unpacked " << path.string() << "\n";
            }
        }
    } catch (const fs::filesystem_error& error) {
        std::cerr << packagePath << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace verdalis::package
