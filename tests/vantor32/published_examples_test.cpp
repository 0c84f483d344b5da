// The published numerical examples (published_examples.cpp), each one a test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "published_examples.h"

namespace vantor_test {
namespace {

// Each PublishedExample becomes one parameter of this fixture.
class PublishedExampleTest : public ::testing::TestWithParam<PublishedExample> {};

TEST_P(PublishedExampleTest, ForwardGivesThePublishedCoordinatesAndInverseTheirPoint) {
  // The example's source is added to any failure, naming which example failed.
  EXPECT_THAT(published_example_faults(GetParam()), ::testing::IsEmpty()) << GetParam().source;
}

// Tests are named example_0, example_1 and so on by position, since the source text is not a valid
// test name.
INSTANTIATE_TEST_SUITE_P(Examples, PublishedExampleTest, ::testing::ValuesIn(published_examples()),
                         [](const auto& info) { return "example_" + std::to_string(info.index); });

}  // namespace
}  // namespace vantor_test
