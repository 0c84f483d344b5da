// The checks every name and listing line passes before an update run acts
// on it: the DOS listing split, the plain-name rule and the signed manifest.
#include "updates/listing_line.h"
#include "updates/package_archive.h"
#include "updates/safe_names.h"
#include "updates/update_manifest.h"
#include "update_fixture.h"

#include <gtest/gtest.h>

namespace verdalis::updates {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

// One row for each listing line: whether it is a folder line, then the expected name, the parsed
// size and the date-time text, with the date's dashes turned into slashes.
struct ListingCase {
    std::string line;
    bool folder;
    std::string name;
    std::optional<uint64_t> size;
    std::string dateTime;
};

TEST(ListingLine, SplitsDosLinesIntoDateTimeSizeAndName)
{
    // A size of about 1e20 exceeds the 64-bit maximum of about 1.8e19, so it reads as nullopt
    // rather than wrapping. A line of blanks alone yields an empty name and a date-time of one
    // blank.
    const ListingCase cases[] = {
        {"03-15-24  10:30AM               123456 TambZorvUpdate.exe", false, "TambZorvUpdate.exe", 123456,
         "03/15/24 10:30AM"},
        {"03-15-24  10:30AM       <DIR>          AutoUpdate", true, "AutoUpdate", std::nullopt, "03/15/24 10:30AM"},
        {"03-15-24  10:30AM       <dir>          lower", true, "lower", std::nullopt, "03/15/24 10:30AM"},
        // A name with blanks stays whole.
        {"12-01-2026  09:05PM  10 County  Tables.exe  ", false, "County  Tables.exe", 10, "12/01/2026 09:05PM"},
        // A date without three dashed parts keeps its dashes.
        {"2026-12  10:00 5 a.db", false, "a.db", 5, "2026-12 10:00"},
        {"   ", false, "", std::nullopt, " "},
        {"01-01-26 10:00AM 99999999999999999999 huge.db", false, "huge.db", std::nullopt, "01/01/26 10:00AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(isFolderLine(c.line), c.folder);
        const ListingLine fields = splitListingLine(c.line);
        EXPECT_EQ(fields.name, c.name);
        EXPECT_EQ(fields.sizeInBytes(), c.size);
        EXPECT_EQ(fields.dateTimeText(), c.dateTime);
    }
}

// "03-15-24" becomes "03/15/24", which the short date format reads as 15 March 2024, and 10:30PM
// becomes hour 22. The fixed today keeps the result independent of the clock.
TEST(ListingLine, TwoDigitYearsWithDashesReadAsDates)
{
    const ShortDateFormat format;
    const auto today = [] { return CalendarDate{2026, 12, 13}; };
    const auto read = format.tryParseDateTime(splitListingLine("03-15-24  10:30PM  1 a.db").dateTimeText(), today);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (CalendarDateTime{{2024, 3, 15}, 22, 30, 0}));
}

TEST(SafeNames, OnlyPlainFileNamesPass)
{
    // Dots pass, leading or inner, as long as the whole name is not "." or "..".
    for (const char* plain : {"TambZorvUpdate.exe", "Crops.db", "name with blanks.db", "..hidden", "a..b"}) {
        EXPECT_TRUE(isPlainFileName(plain)) << plain;
    }
    // The empty name, "." and "..", any slash or backslash, a drive colon and a tab all fail.
    for (const char* escaping : {"", ".", "..", "../escape.exe", "..\\escape.exe", "/etc/passwd", "sub/file.db",
                                 "C:evil.exe", "C:\\Windows\\evil.exe", "\\\\server\\share", "tab\tname"}) {
        EXPECT_FALSE(isPlainFileName(escaping)) << escaping;
    }
}

// Writes two files to a scratch folder and builds their manifest text once for each test; the key
// pair is fresh every time.
class ManifestTest : public ::testing::Test {
protected:
    ManifestTest()
    {
        writeFile(folder.path() / "Crops.db", "crops");
        writeFile(folder.path() / "TambZorvUpdate.exe", "package");
        text = manifestOfFolder(folder.path());
    }

    ScratchFolder folder;
    KeyPair keys = generateKeyPair();
    std::string text;
};

TEST_F(ManifestTest, ListsEveryFileWithItsHashAndVerifiesWithThePublisherKey)
{
    const auto manifest = parseManifest(text);
    ASSERT_TRUE(manifest);
    // Exactly two entries, one for each file written in the constructor.
    ASSERT_EQ(manifest->sha256ByName.size(), 2u);
    // SHA-256 of "crops", as sha256sum prints it; names compare without case.
    EXPECT_EQ(*manifest->hashOf("crops.DB"), "f5c7922eb47fed59274a1aeeea152adedc189f6aa96be03625e3f4b537abf735");
    const std::string signature = signManifest(text, keys.secretKey);
    EXPECT_TRUE(signatureMatches(text, signature, keys.publicKey));
}

// Four changes each make the check fail: flipping the low bit of a character near the end of the
// text, checking with another public key, dropping the first two hex digits, or replacing them
// with the non-hex "zz".
TEST_F(ManifestTest, AChangedTextAnotherKeyOrABrokenSignatureFailsTheCheck)
{
    const std::string signature = signManifest(text, keys.secretKey);
    std::string changed = text;
    changed[changed.size() - 3] ^= 1;
    EXPECT_FALSE(signatureMatches(changed, signature, keys.publicKey));
    EXPECT_FALSE(signatureMatches(text, signature, generateKeyPair().publicKey));
    EXPECT_FALSE(signatureMatches(text, signature.substr(2), keys.publicKey));
    EXPECT_FALSE(signatureMatches(text, "zz" + signature.substr(2), keys.publicKey));
}

TEST(Manifest, RefusesTextsThatAreNotManifests)
{
    const std::string hash(64, 'a');
    // Each refused text breaks one rule: no heading, one blank instead of two between hash and
    // name, a 63-digit hash, a hash of non-hex letters, or a name that leaves the folder. CRLF
    // line ends are accepted.
    for (const std::string& text : {std::string("not a manifest\n"),
                                    std::string(manifestHeading) + "\n" + hash + " one-blank.db\n",
                                    std::string(manifestHeading) + "\n" + std::string(63, 'a') + "  short.db\n",
                                    std::string(manifestHeading) + "\n" + std::string(64, 'G') + "  upper.db\n",
                                    std::string(manifestHeading) + "\n" + hash + "  ../escape.exe\n"}) {
        EXPECT_FALSE(parseManifest(text)) << text;
    }
    EXPECT_TRUE(parseManifest(std::string(manifestHeading) + "\r\n" + hash + "  ok.db\r\n"));
}

TEST(Manifest, KeyFilesMustHoldTheRightNumberOfHexDigits)
{
    ScratchFolder folder;
    const KeyPair keys = generateKeyPair();
    // The public key file must hold exactly the key's hex digits. A trailing newline is allowed,
    // four digits are too few, a missing file fails, and the longer hex of a secret key is refused
    // as a public key.
    writeFile(folder.path() / "good.pub", toHex(keys.publicKey.data(), keys.publicKey.size()) + "\n");
    writeFile(folder.path() / "short.pub", "abcd");
    writeFile(folder.path() / "secret.key", toHex(keys.secretKey.data(), keys.secretKey.size()));
    EXPECT_EQ(readPublicKey(folder.path() / "good.pub"), keys.publicKey);
    EXPECT_FALSE(readPublicKey(folder.path() / "short.pub"));
    EXPECT_FALSE(readPublicKey(folder.path() / "missing.pub"));
    EXPECT_FALSE(readPublicKey(folder.path() / "secret.key"));
    EXPECT_EQ(readSecretKey(folder.path() / "secret.key"), keys.secretKey);
}

TEST(PackageArchive, ReadsBackTheFilesOfAFolderAndRefusesDamagedOrEscapingPayloads)
{
    ScratchFolder folder;
    writeFile(folder.path() / "Crops.db", "crops");
    writeFile(folder.path() / "sub" / "Inner.db", "inner");
    const std::string program = "program bytes";
    // The payload is appended after the program bytes and given their length, so entry offsets
    // count from the start of the whole package, as the substr checks confirm.
    const std::string package = program + makePackagePayload(folder.path(), program.size());

    const auto entries = readPackageEntries(package);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, "Crops.db");
    EXPECT_EQ(package.substr((*entries)[0].offset, (*entries)[0].size), "crops");
    EXPECT_EQ((*entries)[1].name, "sub/Inner.db");
    EXPECT_EQ(package.substr((*entries)[1].offset, (*entries)[1].size), "inner");

    std::string escaping = package;
    // "../Inner.dbx" has the same 12 characters as "sub/Inner.db", so every offset stays valid and
    // only the name rule can reject it.
    escaping.replace(escaping.find("sub/Inner.db"), 12, "../Inner.dbx");
    // The damaged inputs are the program alone, the package with its last or first byte cut, an
    // extra byte inserted after the program, and the escaping name.
    for (const std::string& damaged : {program, package.substr(0, package.size() - 1), package.substr(1),
                                       std::string(program + "x" + package.substr(program.size())), escaping}) {
        EXPECT_FALSE(readPackageEntries(damaged));
    }
    for (const char* name : {"a.db", "sub/a.db", "a/b/c.db"}) {
        EXPECT_TRUE(isRelativeInsideName(name)) << name;
    }
    // The empty name, a leading slash, empty segments, a trailing slash, ".." segments, a drive
    // prefix and backslashes all fail.
    for (const char* name : {"", "/a.db", "a//b.db", "sub/", "../a.db", "sub/../../a.db", "C:/a.db", "a\\b.db"}) {
        EXPECT_FALSE(isRelativeInsideName(name)) << name;
    }
}

} // namespace
} // namespace verdalis::updates
