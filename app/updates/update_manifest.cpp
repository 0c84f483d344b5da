/*
 * Parses, verifies and produces signed update manifests with libsodium: SHA-256 of files read in
 * 64 KiB blocks, Ed25519 detached signatures, and hex text for keys, hashes and signatures. A
 * reader checks the raw manifest text with signatureMatches before parseManifest turns it into a
 * caseless map from name to hash. A publisher builds the text with manifestOfFolder and signs it
 * with signManifest. Hashing, signing, verifying and key generation first call initialiseSodium,
 * which sets the library up once per process and throws if that failed.
 */
#include "updates/update_manifest.h"

#include "updates/safe_names.h"
#include "util/text_case.h"
#include "util/text_encoding.h"
#include "util/text_trim.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

// 64 characters: two hex digits for each byte of the 32-byte digest, which is the width of the
// hash column in a manifest line.
constexpr size_t sha256HexLength = crypto_hash_sha256_BYTES * 2;

void initialiseSodium()
{
    // The static is initialised on the first call only, so a failed init throws on that call and
    // on every later one. sodium_init returning 1 (already initialised) also counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

template <size_t N>
std::optional<std::array<unsigned char, N>> fromHex(std::string_view hex)
{
    hex = trimText(hex);
    std::array<unsigned char, N> bytes{};
    size_t length = 0;
    const char* end = nullptr;
    // After trimming, the input must be exactly 2N hex digits with no separators (the ignore
    // argument is null), and all of it must be consumed; a public key (N = 32) therefore needs 64
    // digits.
    if (hex.size() != N * 2
        || sodium_hex2bin(bytes.data(), bytes.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0
        || length != N || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Upper-case digits are refused, so a stored hash can be compared directly with the lower-case
// text that toHex produces.
bool isLowerHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// Names are ordered with compareIgnoringCase, so Data.EXE and data.exe are the same key in
// sha256ByName.
bool Manifest::CaselessLess::operator()(const std::string& a, const std::string& b) const
{
    return compareIgnoringCase(a, b) < 0;
}

const std::string* Manifest::hashOf(const std::string& name) const
{
    const auto found = sha256ByName.find(name);
    return found == sha256ByName.end() ? nullptr : &found->second;
}

std::optional<Manifest> parseManifest(std::string_view text)
{
    const auto lines = splitLines(text);
    // The heading is compared after trimming, so blanks around it do not cause a rejection.
    if (trimText(lines.front()) != manifestHeading) {
        return std::nullopt;
    }
    Manifest manifest;
    for (size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (trimText(line).empty()) {
            continue;
        }
        // Each line is 64 hex digits, exactly two blanks, then the name, which is not trimmed. Any
        // malformed non-blank line rejects the whole manifest; it is not skipped.
        if (line.size() < sha256HexLength + 2 || line.substr(sha256HexLength, 2) != "  ") {
            return std::nullopt;
        }
        const std::string_view hash = line.substr(0, sha256HexLength);
        const std::string name(line.substr(sha256HexLength + 2));
        if (!isLowerHex(hash) || !isPlainFileName(name)) {
            return std::nullopt;
        }
        // A later line for the same name, in any case, overwrites the earlier hash.
        manifest.sha256ByName[name] = std::string(hash);
    }
    return manifest;
}

bool signatureMatches(std::string_view manifestText, std::string_view signatureHex, const PublicKey& key)
{
    initialiseSodium();
    const auto signature = fromHex<crypto_sign_BYTES>(signatureHex);
    // A signature that is not exactly 128 hex digits gives false without calling the verifier.
    return signature
           && crypto_sign_verify_detached(signature->data(),
                                          reinterpret_cast<const unsigned char*>(manifestText.data()),
                                          manifestText.size(), key.data())
                  == 0;
}

std::optional<PublicKey> readPublicKey(const fs::path& path)
{
    const auto text = readWholeFile(path);
    // fromHex trims its input, so blanks or a newline around the key in the file are accepted.
    return text ? fromHex<crypto_sign_PUBLICKEYBYTES>(*text) : std::nullopt;
}

std::optional<SecretKey> readSecretKey(const fs::path& path)
{
    const auto text = readWholeFile(path);
    return text ? fromHex<crypto_sign_SECRETKEYBYTES>(*text) : std::nullopt;
}

std::optional<std::string> sha256OfFile(const fs::path& path)
{
    initialiseSodium();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<char> buffer(1 << 16);
    // The final short read sets fail, but gcount still holds the bytes it got, so they are hashed
    // before the loop ends; an empty file hashes zero bytes.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                  static_cast<unsigned long long>(in.gcount()));
    }
    // Only bad means a read error; fail and eof are the normal end of the file.
    if (in.bad()) {
        return std::nullopt;
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(&state, digest.data());
    return toHex(digest.data(), digest.size());
}

KeyPair generateKeyPair()
{
    initialiseSodium();
    KeyPair pair{};
    crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data());
    return pair;
}

std::string manifestOfFolder(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The manifest and its signature are left out by caseless name; subfolders and other
        // non-regular entries are skipped.
        if (entry.is_regular_file() && !equalsIgnoringCase(name, manifestFileName)
            && !equalsIgnoringCase(name, signatureFileName)) {
            names.push_back(name);
        }
    }
    // Sorting by byte value gives the same text, and so the same signature, for the same folder
    // contents whatever order the directory lists them in.
    std::sort(names.begin(), names.end());
    std::string text = std::string(manifestHeading) + "\n";
    for (const auto& name : names) {
        const auto hash = sha256OfFile(folder / name);
        if (!hash) {
            // Throws rather than dropping the file, so the manifest never omits a file it could
            // not read.
            throw std::runtime_error("cannot read " + (folder / name).string());
        }
        text += *hash + "  " + name + "\n";
    }
    return text;
}

std::string signManifest(std::string_view manifestText, const SecretKey& key)
{
    initialiseSodium();
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(manifestText.data()),
                         manifestText.size(), key.data());
    return toHex(signature.data(), signature.size());
}

std::string toHex(const unsigned char* bytes, size_t size)
{
    // sodium_bin2hex writes a terminating NUL, so one extra byte is reserved and then removed by
    // pop_back; 32 bytes become 64 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace verdalis::updates
