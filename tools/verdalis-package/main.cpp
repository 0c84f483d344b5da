// verdalis-package: makes self-extracting table packages and signs update
// folders.
//
//   verdalis-package make <folder> <package.exe>
//   verdalis-package keygen <secret key file> <public key file>
//   verdalis-package sign <secret key file> <update folder>
//
// A package is this program with the folder's files appended; started, it
// finds them and unpacks them (see unpack.h) instead of acting as the tool.
#include "unpack.h"
#include "updates/package_archive.h"
#include "updates/update_manifest.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace verdalis;

// This text is printed, with exit status 2, when no command matches.
constexpr std::string_view usage = "usage: verdalis-package make <folder> <package.exe>\n"
                                   "       verdalis-package keygen <secret key file> <public key file>\n"
                                   "       verdalis-package sign <secret key file> <update folder>\n";

// Binary mode copies the file byte for byte, with no line-ending conversion.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A failed open or write shows up at the flush and becomes a runtime_error, which main reports
// with status 1.
void writeAll(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The size of the tool's own bytes is passed along because that is where the payload begins in the
// output. The unpacker later reads entry offsets against the whole file. Mode 0755 lets the
// package be started directly.
int make(const std::string& ownBytes, const fs::path& folder, const fs::path& output)
{
    if (!fs::is_directory(folder)) {
        std::cerr << "verdalis-package: " << folder.string() << " is not a folder\n";
        return 1;
    }
    writeAll(output, ownBytes + updates::makePackagePayload(folder, ownBytes.size()));
    fs::permissions(output, fs::perms(0755));
    return 0;
}

// Both keys are written as hex with a trailing newline. The secret file is narrowed to owner read
// and write after it is written, while the public file keeps the default mode.
int keygen(const fs::path& secretFile, const fs::path& publicFile)
{
    const auto keys = updates::generateKeyPair();
    writeAll(secretFile, updates::toHex(keys.secretKey.data(), keys.secretKey.size()) + "\n");
    fs::permissions(secretFile, fs::perms(0600));
    writeAll(publicFile, updates::toHex(keys.publicKey.data(), keys.publicKey.size()) + "\n");
    return 0;
}

// An unreadable key stops the command before anything is written. The signature covers exactly the
// manifest string that was just written, so the two files match.
int sign(const fs::path& secretFile, const fs::path& folder)
{
    const auto key = updates::readSecretKey(secretFile);
    if (!key) {
        std::cerr << "verdalis-package: " << secretFile.string() << " holds no secret key\n";
        return 1;
    }
    const std::string manifest = updates::manifestOfFolder(folder);
    writeAll(folder / updates::manifestFileName, manifest);
    writeAll(folder / updates::signatureFileName, updates::signManifest(manifest, *key) + "\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own name is left out of the arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The running binary is read through /proc/self/exe. Whether a payload follows those bytes
    // decides if this run acts as a package or as the bare tool.
    const std::string ownBytes = readAll("/proc/self/exe");
    try {
        // A package unpacks; only the bare tool makes and signs.
        if (updates::readPackageEntries(ownBytes)) {
            // All arguments go to the unpacker. In a package, the words "make", "keygen" or "sign"
            // are therefore rejected as switches.
            return package::unpackFromArguments(argv[0], ownBytes, arguments);
        }
        // Each command needs exactly three words. Anything else falls through to the usage text.
        if (arguments.size() == 3 && arguments[0] == "make") {
            return make(ownBytes, arguments[1], arguments[2]);
        }
        if (arguments.size() == 3 && arguments[0] == "keygen") {
            return keygen(arguments[1], arguments[2]);
        }
        if (arguments.size() == 3 && arguments[0] == "sign") {
            return sign(arguments[1], arguments[2]);
        }
    } catch (const std::exception& error) {
        // An exception from any command, or from reading the entries, ends with status 1.
        std::cerr << "verdalis-package: " << error.what() << "\n";
        return 1;
    }
    std::cerr << usage;
    return 2;
}
