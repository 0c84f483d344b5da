// ConnectPolylines end to end, on small data sets of both types built from the
// documented layouts and checked byte by byte afterwards.
#include "line_fixture.h"
#include "strandel32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fixture::Polyline;
using fixture::Type;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// One call to the message handler: caption and text in the order the library passed them.
struct Message {
    std::string caption;
    std::string text;
};
// Filled by recordMessage and cleared in ScratchFolder::SetUp, so each test sees only its own
// messages.
std::vector<Message> shownMessages;

// Installed with SetMessageBoxHandler: it records each message instead of showing it.
void recordMessage(const char* caption, const char* text)
{
    shownMessages.push_back({caption, text});
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Attribute 0 by default; attribute 1 lines are left out of links at a knot.
Polyline line(std::vector<std::pair<float, float>> points, int32_t attribute = 0)
{
    return {std::move(points), attribute};
}

// The knot and link numbers written into one polyline record, compared as one value so a failure
// prints all four.
struct Topology {
    int32_t startKnot;
    int32_t endKnot;
    int32_t startLink;
    int32_t endLink;
    bool operator==(const Topology&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Topology& t)
{
    return out << "knots " << t.startKnot << ' ' << t.endKnot << " links " << t.startLink << ' ' << t.endLink;
}

Topology topologyOf(const fixture::WrittenPolyline& line)
{
    return {line.startKnot, line.endKnot, line.startLink, line.endLink};
}

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id and test name keep parallel runs and tests apart. Parameterised names
        // contain '/', which is replaced so the name stays one path segment, and any leftover
        // folder is removed first.
        folder_ = fs::temp_directory_path() / ("strandel-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        shownMessages.clear();
        SetMessageBoxHandler(recordMessage);
    }
    void TearDown() override
    {
        // Resetting the handler stops later tests from writing into shownMessages by accident.
        SetMessageBoxHandler(nullptr);
        fs::remove_all(folder_);
    }

    std::string logPath() const { return (folder_ / "problems.log").string(); }
    std::string log() const { return readText(logPath()); }

    fs::path folder_;
};

class ConnectPolylinesTest : public ScratchFolder, public ::testing::WithParamInterface<Type> {
protected:
    // A fresh description each call: a data set named "roads" in the scratch folder, of the type
    // under test.
    fixture::DataSet dataSet() const { return {GetParam(), folder_, "roads"}; }
    std::string headerName() const { return dataSet().header().string(); }

    int32_t connect(const std::vector<Polyline>& polylines, float tolerance)
    {
        // Writes the data set, then runs on its header. The knot count lands in knots_, and logged
        // problems go to problems.log.
        dataSet().write(polylines);
        return ConnectPolylines(headerName().c_str(), tolerance, &knots_, logPath().c_str());
    }
    std::vector<fixture::WrittenPolyline> polylines() const { return dataSet().readPolylines(); }
    std::vector<fixture::WrittenKnot> knots() const { return dataSet().readKnots(); }
    // The log line as the data set's type writes it.
    std::string logLine(const std::string& body, const std::string& typeAEnd, const std::string& typeBEnd) const
    {
        // Only the line endings differ between the types, such as a space before the newline in
        // one of them.
        return headerName() + body + (GetParam() == Type::A ? typeAEnd : typeBEnd);
    }

    // -1 shows whether ConnectPolylines stored a count.
    int32_t knots_ = -1;
};

TEST_P(ConnectPolylinesTest, FacingEndsWithinToleranceMeetAtTheEndWithSmallerX)
{
    // The gap from 10 to 10.9 is within 1.0, so both ends share knot 2 at the smaller x, (10, 0).
    // The three knots are the first start, the shared knot and the second end.
    ASSERT_EQ(connect({line({{0, 0}, {10, 0}}), line({{10.9F, 0}, {20, 0}})}, 1.0F), 1);

    EXPECT_EQ(knots_, 3);
    const fixture::Header header = dataSet().readHeader();
    EXPECT_EQ(header.knotCount, 3);
    EXPECT_EQ(header.knotCountPlusOne, 4);
    EXPECT_EQ(header.validPolylines, 2);

    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 2U);
    // The first polyline's start is alone at knot 1 and links to itself; at knot 2 the
    // second polyline leaves at angle 0 and the first at pi.
    EXPECT_EQ(topologyOf(lines[0]), (Topology{1, 2, 1, 2}));
    // In links and ends, n means the start of polyline n and -n its end. A lone end links to
    // itself: 1 at knot 1, -2 at knot 3. At knot 2, each end links to the other.
    EXPECT_EQ(topologyOf(lines[1]), (Topology{2, 3, -1, -2}));
    EXPECT_THAT(lines[1].points, ElementsAre(Pair(10.0F, 0.0F), Pair(20.0F, 0.0F)));

    const auto written = knots();
    ASSERT_EQ(written.size(), 3U);
    EXPECT_EQ(written[1].number, 2);
    EXPECT_EQ(written[1].x, 10.0F);
    EXPECT_EQ(written[1].y, 0.0F);
    EXPECT_THAT(written[1].ends, ElementsAre(2, -1));
    // Ends are listed by ascending exit angle: polyline 2 leaves toward +x at 0, and polyline 1
    // leaves back toward -x at pi.
    EXPECT_THAT(written[1].angles, ElementsAre(0.0F, static_cast<float>(M_PI)));

    // Each unconnected polyline end is logged with its coordinates to five decimals.
    EXPECT_EQ(log(), logLine(", 1,  No Exit for Polyline., 0.00000, 0.00000\n", "", "") +
                         logLine(", 2,  No Exit for Polyline., 20.00000, 0.00000\n", "", ""));
    EXPECT_TRUE(shownMessages.empty());
}

TEST_P(ConnectPolylinesTest, RingLinksItsOwnEndsAndANearRingOfThreePointsIsDeleted)
{
    // The three-point line returns within 0.5 of its start and is deleted, with id -1. The
    // four-point line snaps its last point onto its first, making one knot whose start and end
    // link to each other.
    ASSERT_EQ(connect({line({{0, 0}, {10, 0}, {0, 0.5F}}),
                       line({{100, 100}, {110, 100}, {110, 110}, {100, 100.5F}})},
                      1.0F),
              1);

    const auto lines = polylines();
    EXPECT_EQ(lines[0].id, -1);
    EXPECT_EQ(lines[1].id, 2);
    EXPECT_EQ(topologyOf(lines[1]), (Topology{1, 1, -2, 2}));
    EXPECT_EQ(lines[1].points.back(), std::make_pair(100.0F, 100.0F));
    EXPECT_EQ(knots_, 1);
    EXPECT_EQ(dataSet().readHeader().validPolylines, 1);
    EXPECT_EQ(log(), "");
}

TEST_P(ConnectPolylinesTest, LinksCounterClockwiseAroundAKnotLeavingOutAttributeOneLines)
{
    // All four lines meet at (0,0). Going counter-clockwise, the links run 1 -> -2 -> 3 -> 1, and
    // the attribute 1 line is skipped.
    ASSERT_EQ(connect({line({{0, 0}, {10, 0}}),         // leaves at 0
                       line({{0, 10}, {0, 0}}),         // leaves at pi/2
                       line({{0, 0}, {-10, -10}}),      // leaves at 5pi/4
                       line({{0, 0}, {5, 5}}, 1)},      // leaves at pi/4, not linked
                      1.0F),
              1);

    const auto lines = polylines();
    EXPECT_EQ(lines[0].startLink, -2);
    EXPECT_EQ(lines[1].endLink, 3);
    EXPECT_EQ(lines[2].startLink, 1);
    // 0 means the end has no link.
    EXPECT_EQ(lines[3].startLink, 0);
    EXPECT_EQ(lines[3].startKnot, lines[0].startKnot);

    const auto written = knots();
    const auto center = std::find_if(written.begin(), written.end(), [](const auto& k) { return k.endCount == 4; });
    ASSERT_NE(center, written.end());
    EXPECT_THAT(center->ends, ElementsAre(1, 4, -2, 3));
}

TEST_P(ConnectPolylinesTest, RemovesRedundantPointsNextToTheEnds)
{
    // Equal first two points lose the second point, and equal last two lose the penultimate.
    ASSERT_EQ(connect({line({{0, 0}, {0, 0}, {5, 0}, {10, 0}}),
                       line({{0, 50}, {5, 50}, {10, 50}, {10, 50}}),
                       line({{3, 80}, {3, 80}})},
                      1.0F),
              1);

    const auto lines = polylines();
    EXPECT_THAT(lines[0].points, ElementsAre(Pair(0.0F, 0.0F), Pair(5.0F, 0.0F), Pair(10.0F, 0.0F)));
    EXPECT_THAT(lines[1].points, ElementsAre(Pair(0.0F, 50.0F), Pair(5.0F, 50.0F), Pair(10.0F, 50.0F)));
    // Two equal points: nothing is removed, and the line is degenerate.
    EXPECT_EQ(lines[2].pointCount, 2);
    // A negative id marks the degenerate line.
    EXPECT_EQ(lines[2].id, -3);
    EXPECT_THAT(log(), HasSubstr(logLine(", 1,  Removed Redundant Second Point., 0.00000, 0.00000\n", "", "")));
    // Only type A ends this log line with a space before the newline.
    EXPECT_THAT(log(), HasSubstr(logLine(", 2,  Removed Redundant Penultimate Point., 10.00000, 50.00000", " \n",
                                         "\n")));
}

TEST_P(ConnectPolylinesTest, TwoPointLineKeepsBothSnappedEnds)
{
    // The middle line's start snaps to (10, 0) and its end to (20, 0). With only two points,
    // snapping one end must not undo the other.
    ASSERT_EQ(connect({line({{0, 0}, {10, 0}}), line({{10.5F, 0}, {20, 0}}), line({{20.5F, 0}, {30, 0}})}, 1.0F), 1);

    EXPECT_THAT(polylines()[1].points, ElementsAre(Pair(10.0F, 0.0F), Pair(20.0F, 0.0F)));
}

TEST_P(ConnectPolylinesTest, LongPolylinesAndFilesLargerThanTheBuffer)
{
    // A chain of 1500 short lines (more records than the polyline buffer holds), then
    // a 30-point line over continuation records whose last two points are equal.
    std::vector<Polyline> chain;
    for (int i = 0; i < 1500; ++i) {
        // Each line is 9.8 long with a 0.2 gap to the next, within tolerance 0.5, so the lines
        // chain. Each shared knot takes the smaller x, the previous end at i*10 - 0.2.
        chain.push_back(line({{i * 10.0F, 0}, {i * 10.0F + 9.8F, 0}}));
    }
    std::vector<std::pair<float, float>> winding;
    for (int i = 0; i < 29; ++i) {
        winding.emplace_back(-100.0F + i, (i % 2) * 5.0F);
    }
    // 29 distinct zigzag points, then a copy of the last (-72, 0), which is removed.
    winding.emplace_back(winding.back());
    chain.push_back(line(winding));
    ASSERT_EQ(connect(chain, 0.5F), 1);

    // 1501 knots along the chain (its start, 1499 joins and its end), plus the two ends of the
    // winding line.
    EXPECT_EQ(knots_, 1501 + 2);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 1501U);
    for (int i = 1; i < 1500; ++i) {
        ASSERT_EQ(lines[i].startKnot, lines[i - 1].endKnot) << i;
        ASSERT_EQ(lines[i].points.front(), std::make_pair(i * 10.0F - 0.2F, 0.0F)) << i;
        // Each start links to the end of the polyline before it, number i.
        ASSERT_EQ(lines[i].startLink, -i) << i;
    }
    EXPECT_EQ(lines[1500].pointCount, 29);
    EXPECT_EQ(lines[1500].points.back(), std::make_pair(-72.0F, 0.0F));
    // The winding line's end is alone, so it links to itself.
    EXPECT_EQ(lines[1500].endLink, -1501);
}

TEST_P(ConnectPolylinesTest, ExitAnglesCloserThanHalfADegreeAreReported)
{
    // Two exits from (0,0) are 0.3 degrees apart in one pass and 0.6 in the other. The second pass
    // must find no entry, which needs each run to start its log afresh.
    for (const auto& [degrees, reported] : {std::pair{0.3, true}, std::pair{0.6, false}}) {
        SCOPED_TRACE(degrees);
        const double radians = degrees * M_PI / 180;
        ASSERT_EQ(connect({line({{0, 0}, {100, 0}}),
                           line({{0, 0}, {static_cast<float>(100 * std::cos(radians)),
                                          static_cast<float>(100 * std::sin(radians))}})},
                          1.0F),
                  1);
        // Type A puts one space after the comma in this message, type B two.
        const std::string expected = GetParam() == Type::A ? ", 1, Duplicate Exit Angle., 0.00000, 0.00000, 2\n"
                                                           : ", 1,  Duplicate Exit Angle., 0.00000, 0.00000, 2\n";
        EXPECT_EQ(log().find(headerName() + expected) != std::string::npos, reported) << log();
    }
}

TEST_P(ConnectPolylinesTest, EndsExactlyToleranceApartJoinWhenTheSquareDoesNotExceedTheStoredSquare)
{
    for (const float distance : {0.1F, 0.3F}) {
        SCOPED_TRACE(distance);
        const long double squared = static_cast<long double>(distance) * distance;
        // The exact square of the float distance is set against its float-rounded square. The ends
        // join unless the exact value is larger. The outcome is asserted only for 0.1, which must
        // join: 3 knots joined, 4 apart.
        const bool joins = !(squared > distance * distance);
        ASSERT_EQ(connect({line({{-10, 0}, {0, 0}}), line({{distance, 0}, {10, 0}})}, distance), 1);
        EXPECT_EQ(knots_, joins ? 3 : 4);
        if (distance == 0.1F) {
            EXPECT_TRUE(joins);
        }
    }
}

TEST_P(ConnectPolylinesTest, ThirteenthEndAtAKnotIsReportedAndCarriesTheKnot)
{
    std::vector<Polyline> star;
    for (int i = 0; i < 13; ++i) {
        // Thirteen distinct exits from (0,0), spread from -80 to 80 degrees in steps of 160/12
        // degrees.
        const double angle = (-80.0 + i * 160.0 / 12) * M_PI / 180;
        star.push_back(line({{0, 0}, {static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle))}}));
    }
    ASSERT_EQ(connect(star, 0.5F), 1);

    // 14 knots: the centre and 13 far ends. The centre's record holds 12 ends, so one line keeps
    // knot 1 as its start but gets link 0.
    EXPECT_EQ(knots_, 14);
    EXPECT_EQ(knots()[0].endCount, 12);
    const auto lines = polylines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.startKnot == 1; }), 13);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.startLink == 0; }), 1);
    EXPECT_THAT(log(), HasSubstr(logLine(", 0,  Too Many Lines to Node., 0.00000, 0.00000 \n", "", "")));
}

TEST_P(ConnectPolylinesTest, ZeroLengthExitEndsTheRunAndKeepsTheHeader)
{
    // The second line's start snaps from 0.5 onto (0,0), its own second point, so its first exit
    // has length zero. The run returns 0 and shows one message, and the header's knot count stays
    // 0.
    ASSERT_EQ(connect({line({{-10, 0}, {0, 0}}), line({{0.5F, 0}, {0, 0}, {0, 10}})}, 1.0F), 0);

    ASSERT_EQ(shownMessages.size(), 1U);
    EXPECT_EQ(shownMessages[0].caption, "ConnectPolylines");
    EXPECT_EQ(shownMessages[0].text, "Zero length segment: Please thin file and retry");
    EXPECT_EQ(dataSet().readHeader().knotCount, 0);
}

// Knots are built in sorted order; the one with the zero-length exit is the last: the
// knot file keeps it and every knot before it, and no knot after it.
TEST_P(ConnectPolylinesTest, ZeroLengthExitBuildsNoKnotAfterIt)
{
    std::vector<Polyline> lines;
    for (int i = 0; i < 30; ++i) {  // 60 knots before, far apart
        lines.push_back(line({{20.0F * i, 0}, {20.0F * i + 5, 0}}));
    }
    lines.push_back(line({{990, 0}, {1000, 0}}));                        // knot 61, then knot 62 at (1000, 0)
    lines.push_back(line({{1000.5F, 0}, {1000, 0}, {1000.2F, 10}}));     // its exit from knot 62 has length 0
    for (int i = 0; i < 30; ++i) {
        lines.push_back(line({{2000.0F + 20 * i, 0}, {2000.0F + 20 * i + 5, 0}}));
    }
    ASSERT_EQ(connect(lines, 1.0F), 0);

    ASSERT_EQ(shownMessages.size(), 1U);
    EXPECT_EQ(shownMessages[0].text, "Zero length segment: Please thin file and retry");
    const auto written = knots();
    ASSERT_EQ(written.size(), 62U);
    // Index 60 is knot 61, the start of the line at (990, 0).
    EXPECT_EQ(written[60].number, 61);
    EXPECT_EQ(written[60].x, 990.0F);
}

TEST_P(ConnectPolylinesTest, LogCoordinatesFollowTheCoordinateBound)
{
    // With bound 1000 coordinates are logged to five decimals; with 200000 to one decimal, so
    // -5.26 shows as -5.3.
    for (const auto& [bound, shown] : {std::pair{1000.0F, "-5.26000, 3.00000"}, std::pair{200000.0F, "-5.3, 3.0"}}) {
        SCOPED_TRACE(bound);
        dataSet().write({line({{-5.26F, 3}, {10, 0}, {10, 0}})}, bound);
        ASSERT_EQ(ConnectPolylines(headerName().c_str(), 1.0F, &knots_, logPath().c_str()), 1);
        EXPECT_THAT(log(), HasSubstr(", 1,  No Exit for Polyline., " + std::string(shown) + "\n"));
    }
}

TEST_P(ConnectPolylinesTest, PolylineFileEndingBeforeItsLastPolylineEndsTheRun)
{
    dataSet().write({line({{0, 0}, {10, 0}})});
    std::vector<uint8_t> header = fixture::readBytes(dataSet().header());
    if (GetParam() == Type::A) {
        // Claims a last record of 9 when only one polyline was written: a 16-bit value at offset
        // 14 in type A, a 32-bit value at offset 32 in type B.
        fixture::putInt16(header, 14, 9);  // record number of the last polyline
    } else {
        fixture::putInt32(header, 32, 9);
    }
    fixture::writeBytes(dataSet().header(), header);

    ::testing::internal::CaptureStdout();
    // The short file is reported on standard output, not through the handler, and the run returns
    // 0.
    EXPECT_EQ(ConnectPolylines(headerName().c_str(), 1.0F, &knots_, logPath().c_str()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Unexpected end of file.\n");
    EXPECT_TRUE(shownMessages.empty());
}

TEST_P(ConnectPolylinesTest, PolylineWhosePointsCannotBeReadIsSkipped)
{
    std::vector<std::pair<float, float>> longLine;
    for (int i = 0; i < 30; ++i) {
        longLine.emplace_back(100.0F + i, 0.0F);
    }
    dataSet().write({line({{0, 0}, {10, 0}}), line(longLine)});
    // Cut the long line's last point off the file that holds it.
    const fs::path points = dataSet().component(GetParam() == Type::A ? ".gst" : ".ucr");
    // Removes the last 128 bytes of the type A points file, or the last 8 of the type B one.
    fs::resize_file(points, fs::file_size(points) - (GetParam() == Type::A ? 128 : 8));

    ASSERT_EQ(ConnectPolylines(headerName().c_str(), 1.0F, &knots_, logPath().c_str()), 1);

    // The unreadable polyline is skipped after one message, and only the first line's two knots
    // remain. The caption here has a space, unlike "ConnectPolylines" elsewhere.
    EXPECT_EQ(knots_, 2);
    ASSERT_EQ(shownMessages.size(), 1U);
    EXPECT_EQ(shownMessages[0].caption, "Connect Polylines");
    EXPECT_EQ(shownMessages[0].text, "Failed to read Polyline.");
}

TEST_P(ConnectPolylinesTest, DataSetWithoutPolylinesMakesNoKnots)
{
    // No polylines still succeeds, with a knot count of 0.
    EXPECT_EQ(connect({}, 1.0F), 1);
    EXPECT_EQ(knots_, 0);
}

TEST_P(ConnectPolylinesTest, LongerHeaderKeepsItsTailAndShorterOneItsLength)
{
    // Full header sizes: 996 bytes for type A, 884 for type B.
    const size_t fullSize = GetParam() == Type::A ? 996 : 884;
    // A header 7 bytes longer than full must keep its extra bytes when rewritten. A 200-byte one
    // must keep its length while its knot count still reads back.
    for (const size_t size : {fullSize + 7, size_t{200}}) {
        SCOPED_TRACE(size);
        dataSet().write({line({{0, 0}, {10, 0}})});
        std::vector<uint8_t> bytes = fixture::readBytes(dataSet().header());
        bytes.resize(size, 0xAB);
        fixture::writeBytes(dataSet().header(), bytes);

        ASSERT_EQ(ConnectPolylines(headerName().c_str(), 1.0F, &knots_, logPath().c_str()), 1);

        const std::vector<uint8_t> rewritten = fixture::readBytes(dataSet().header());
        ASSERT_EQ(rewritten.size(), size);
        EXPECT_EQ(dataSet().readHeader().knotCount, 2);
        for (size_t i = fullSize; i < size; ++i) {
            EXPECT_EQ(rewritten[i], 0xAB);
        }
    }
}

TEST_P(ConnectPolylinesTest, OpensComponentsInAnyLetterCaseAndLeavesTheCallersNameAlone)
{
    dataSet().write({line({{0, 0}, {10, 0}})});
    const std::string polylineExtension = GetParam() == Type::A ? ".gst" : ".ul";
    // Components are renamed to other letter cases while the given name stays lower case, so
    // lookup must ignore case.
    fs::rename(dataSet().component(polylineExtension), folder_ / ("ROADS" + polylineExtension));
    if (GetParam() == Type::B) {
        fs::rename(dataSet().component(".ucr"), folder_ / "Roads.UCR");
    }
    const std::string given = (folder_ / "roads").string() + (GetParam() == Type::A ? ".gch" : ".uc");
    std::string name = given;
    ASSERT_EQ(ConnectPolylines(name.c_str(), 1.0F, &knots_, logPath().c_str()), 1);

    // The name passed in is unchanged after the call.
    EXPECT_EQ(name, given);
    EXPECT_EQ(knots_, 2);
    // The header was rewritten into the file it was read from.
    EXPECT_FALSE(fs::exists(given));
    EXPECT_EQ(dataSet().readHeader().knotCount, 2);
}

TEST_P(ConnectPolylinesTest, CommaAndDirectoryPlaceTheDataSetThere)
{
    dataSet().write({line({{0, 0}, {10, 0}})});
    // The directory after the comma replaces the directory in front of it, so the data set is
    // found in the scratch folder.
    const std::string name = std::string("C:\\elsewhere\\roads") + (GetParam() == Type::A ? ".GCH," : ".UC,") +
                             folder_.string() + "/";
    ASSERT_EQ(ConnectPolylines(name.c_str(), 1.0F, &knots_, logPath().c_str()), 1);
    EXPECT_EQ(knots_, 2);
}

TEST_P(ConnectPolylinesTest, ListWithCarriageReturnsGoesOnPastAFailingEntry)
{
    const fixture::DataSet first(GetParam(), folder_, "first");
    const fixture::DataSet third(GetParam(), folder_, "third");
    first.write({line({{0, 0}, {10, 0}})});
    third.write({line({{0, 0}, {10, 0}}), line({{10, 0}, {20, 0}})});
    const std::string extension = GetParam() == Type::A ? ".GCH" : ".UC";
    const fs::path list = folder_ / "sets.txt";
    // One data set per CR LF line. All three entries are looked up in the folder named after the
    // list's comma, so the first entry's own path and ",roads" tail still lead to "first" there.
    std::ofstream(list, std::ios::binary) << "D:\\maps\\first" << extension << ",roads\r\n"
                                          << "missing" << extension << "\r\n"
                                          << "third" << extension << "\r\n";

    const std::string name = list.string() + "," + folder_.string();
    ASSERT_EQ(ConnectPolylines(name.c_str(), 1.0F, &knots_, logPath().c_str()), 1);

    // Knot counts add up over the list: 2 for first, 3 for third.
    EXPECT_EQ(knots_, 2 + 3);
    const std::string missing = (folder_ / ("missing" + extension)).string();
    ASSERT_EQ(shownMessages.size(), 2U);
    // The missing entry shows "File Not Found", then "No topology." under its path as caption, and
    // the list goes on to third.
    EXPECT_EQ(shownMessages[0].text, "File Not Found:  " + missing);
    EXPECT_EQ(shownMessages[1].caption, missing);
    EXPECT_EQ(shownMessages[1].text, "No topology.");
}

// Each TEST_P runs once per type, named TypeA and TypeB.
INSTANTIATE_TEST_SUITE_P(BothTypes, ConnectPolylinesTest, ::testing::Values(Type::A, Type::B),
                         [](const auto& info) { return info.param == Type::A ? "TypeA" : "TypeB"; });

using ConnectPolylinesNames = ScratchFolder;

TEST_F(ConnectPolylinesNames, MessagesGoToStandardErrorWithoutAHandler)
{
    SetMessageBoxHandler(nullptr);
    ::testing::internal::CaptureStderr();
    // With every argument null, the run returns 0 and writes "caption: text" to standard error.
    EXPECT_EQ(ConnectPolylines(nullptr, 1.0F, nullptr, nullptr), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No File: No data set or list file was named.\n");
}

TEST_F(ConnectPolylinesNames, FailuresBeforeAnyDataSetShowTheirMessage)
{
    // A ".UC" in the folder's name does not make the list a data set.
    fs::create_directories(folder_ / "archive.UC");
    const std::string unknownList = (folder_ / "archive.UC" / "list.txt").string();
    std::ofstream(unknownList) << "roads.shp\n";
    const std::string missingList = (folder_ / "nothing.lst").string();
    const std::string missingHeader = (folder_ / "gone.GCH").string();
    // Expected result and caption/text pairs, in order. The unknown entry in a list still returns
    // 1 after its two messages, while the three failures before any data set return 0.
    const struct {
        const char* name;
        int32_t result;
        std::vector<std::string> messages;  // caption, text, caption, text ...
    } cases[] = {
        {nullptr, 0, {"No File", "No data set or list file was named."}},
        {missingList.c_str(), 0, {"ConnectPolylines", "Cannot Open File " + missingList}},
        {missingHeader.c_str(), 0, {"ConnectPolylines", "File Not Found:  " + missingHeader}},
        {unknownList.c_str(), 1, {"ConnectPolylines", "Unknown File Type:  roads.shp", "roads.shp", "No topology."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        shownMessages.clear();
        int32_t knots = -1;
        EXPECT_EQ(ConnectPolylines(c.name, 1.0F, &knots, logPath().c_str()), c.result);
        std::vector<std::string> shown;
        for (const Message& m : shownMessages) {
            shown.push_back(m.caption);
            shown.push_back(m.text);
        }
        EXPECT_EQ(shown, c.messages);
    }
}

} // namespace
