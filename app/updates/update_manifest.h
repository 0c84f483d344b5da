// The signed manifest of an update folder: the SHA-256 of every file the
// publisher put there, signed with the publisher's Ed25519 key. A program
// folder that carries the publisher's public key installs only files the
// manifest lists, after checking each one. libsodium does the cryptography.
//
// Manifest text: the heading line, then one line per file,
// "<64 hex digits of SHA-256>  <file name>". The signature file holds the
// 128 hex digits of the detached signature of the whole manifest text; key
// files hold hex digits too (64 for a public, 128 for a secret key).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis::updates {

inline constexpr std::string_view manifestFileName = "UpdateManifest.txt";
inline constexpr std::string_view signatureFileName = "UpdateManifest.sig";
// In the program folder.
inline constexpr std::string_view publisherKeyFileName = "UpdatePublisherKey.pub";
inline constexpr std::string_view manifestHeading = "Verdalis update manifest 1";

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

struct Manifest {
    // Hex SHA-256 by file name; names compare without regard to case, as
    // the update folders' files do.
    struct CaselessLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, CaselessLess> sha256ByName;

    const std::string* hashOf(const std::string& name) const;
};

// Nothing when the text is not a manifest (heading, hash or name wrong).
std::optional<Manifest> parseManifest(std::string_view text);

// Whether the signature (hex text) signs the manifest text with the key.
bool signatureMatches(std::string_view manifestText, std::string_view signatureHex, const PublicKey& key);

// The key in a key file; nothing when the file is missing or malformed.
std::optional<PublicKey> readPublicKey(const std::filesystem::path& path);
std::optional<SecretKey> readSecretKey(const std::filesystem::path& path);

// Hex SHA-256 of a file's bytes; nothing when it cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& path);

// For publishers: a new key pair, the manifest of every ordinary file of a
// folder (the manifest and its signature left out), and its signature.
struct KeyPair {
    PublicKey publicKey;
    SecretKey secretKey;
};
KeyPair generateKeyPair();
std::string manifestOfFolder(const std::filesystem::path& folder);
std::string signManifest(std::string_view manifestText, const SecretKey& key);
std::string toHex(const unsigned char* bytes, size_t size);

} // namespace verdalis::updates
