// The What-if tab on the main window with the bundled tables and the real
// methods: a sweep charted and listed with the current value marked, the
// advisor's list, a practice applied as if entered by hand, and the
// messages for a range that is no range.
#include "comparison_fixture.h"
#include "program_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class WhatIfTabTest : public ::testing::Test {
protected:
    WhatIfTabTest() : folder("whatif-tab"), program(folder.executable())
    {
        copyBundledProgram(folder);
        program.parts.onCalculateZorv = [this] { program.windows.zorv->CalculateZorv(); };
        program.parts.onCalculateTamb = [this] { program.windows.tamb->CalculateTamb(); };
        program.start();
        EXPECT_TRUE(program.windows.records->Table1().locate("RecordName", baseRecord));
    }

    assessment::TForm1& form() { return program.form(); }

    ProgramFolder folder;
    ProgramHarness program;
};

TEST_F(WhatIfTabTest, ASweepIsChartedAndListedWithTheCurrentRateMarked)
{
    EXPECT_EQ(form().WhatIfInputCB.text(), "n-rate");
    form().WhatIfSweepBtn.onClick();

    const auto& lines = form().WhatIfPointsLB.items();
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_THAT(lines[17], StartsWith("n-rate 170:  Total N lost 3720 lbs  Total P Rating 36 (Medium)"));
    const auto& nitrogen = form().WhatIfNitrogenChart.data();
    ASSERT_EQ(nitrogen.bars.size(), 31u);
    EXPECT_EQ(nitrogen.bars[17].label, "170 (now)");
    EXPECT_EQ(nitrogen.bars[17].value, 3720);
    EXPECT_NE(nitrogen.bars[17].color, nitrogen.bars[16].color);
    const auto& phosphorus = form().WhatIfPhosphorusChart.data();
    EXPECT_EQ(phosphorus.bars.size(), 31u);
    EXPECT_EQ(phosphorus.bands.size(), 4u);
    EXPECT_EQ(form().NAppRateBox.text(), "170");
    EXPECT_TRUE(program.dialogs.messages().empty());
}

TEST_F(WhatIfTabTest, AnAppliedPracticeCalculatesToItsListedFigures)
{
    form().WhatIfAdviseBtn.onClick();
    const auto& listed = program.windows.whatIf->listedPractices();
    ASSERT_EQ(listed.size(), 10u);
    ASSERT_EQ(form().WhatIfAdviceLB.items().size(), 11u);
    EXPECT_THAT(form().WhatIfAdviceLB.items()[0], StartsWith("Now: no BMPs:  Total N lost 3720 lbs"));
    EXPECT_THAT(form().WhatIfAdviceLB.items()[1], StartsWith(listed[0].practice.label + ":  Total N lost "));

    form().WhatIfAdviceLB.userClick(1);
    form().WhatIfApplyBtn.onClick();
    EXPECT_EQ(form().record.bmp.BMPs, listed[0].practice.ids);
    EXPECT_EQ(form().TotalBMPlbl.caption(), "BMP Count = " + std::to_string(form().record.bmp.BMPCount()));
    form().CalculateBtnClick();
    EXPECT_EQ(form().record.nitrogen.Total_N_Lost, listed[0].nitrogen->Total_N_Lost);
    EXPECT_EQ(form().record.phosphorus.TotalPRating, listed[0].phosphorus.TotalPRating);
}

TEST_F(WhatIfTabTest, ARangeThatIsNoRangeIsNamedAndNothingRuns)
{
    struct Entry {
        std::string from, to, step;
        std::string message;
    };
    for (const Entry& entry : {Entry{"zero", "300", "10", "What-if From: 'zero' is not a number."},
                               Entry{"0", "", "10", "What-if To: '' is not a number."},
                               Entry{"0", "300", "0", "What-if: Step must be a number above 0"},
                               Entry{"300", "0", "10", "What-if: To must not be below From"}}) {
        program.dialogs.clearRecords();
        form().WhatIfFromED.setText(entry.from);
        form().WhatIfToED.setText(entry.to);
        form().WhatIfStepED.setText(entry.step);
        form().WhatIfSweepBtn.onClick();
        ASSERT_EQ(program.dialogs.messages().size(), 1u);
        EXPECT_THAT(program.dialogs.messages()[0].text, HasSubstr(entry.message));
        EXPECT_TRUE(form().WhatIfPointsLB.items().empty());
    }

    program.dialogs.clearRecords();
    form().WhatIfApplyBtn.onClick();
    ASSERT_EQ(program.dialogs.messages().size(), 1u);
    EXPECT_THAT(program.dialogs.messages()[0].text, HasSubstr("choose a practice"));
}

} // namespace
} // namespace verdalis::testing
