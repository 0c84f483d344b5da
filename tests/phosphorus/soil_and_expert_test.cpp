// The receiving slope distance, the surface soil test that decides the
// subsoil sample, and the expert's own drainage and runoff values.
#include "phosphorus_fixture.h"

#include "reports/password_dlg.h"

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The map unit asks for a subsoil sample once the surface test's M3P value reaches 60, with a
// factor of 1.
class SoilInputs : public PhosphorusInputs {
protected:
    SoilInputs() : PhosphorusInputs("soil-inputs")
    {
        assessment::MapUnitValues& mapUnit = record().mapUnit;
        mapUnit.P_Threshold = "60";
        // A lowercase "y" is enough: the first test sees the subsoil controls appear with it.
        mapUnit.SubsoilSample = "y";
        mapUnit.WV_Factor = "1";
        control<ui::Edit>("SoilTestP1ED").show();
    }

    ui::Edit& surfaceTest() { return control<ui::Edit>("SoilTestP1ED"); }
    // Returns true only when all four subsoil controls are visible. A mix of shown and hidden
    // records a failure and returns false.
    bool subsoilShown()
    {
        const bool all = shown("twentyeightTo32LBL1") && shown("SoilTestP2ED") && shown("WVRED2") &&
                         shown("TwentyEightTo32LBL2");
        const bool none = !shown("twentyeightTo32LBL1") && !shown("SoilTestP2ED") && !shown("WVRED2") &&
                          !shown("TwentyEightTo32LBL2");
        EXPECT_TRUE(all || none) << "the four subsoil controls go together";
        return all;
    }
};

TEST_F(SoilInputs, TheSubsoilIsAskedForOnceTheMehlich3EquivalentReachesTheThreshold)
{
    // Each key reruns the check on the whole text. "5" gives M3P 6, below 60; the next key makes
    // "50", which gives 60 and reaches the threshold exactly.
    ASSERT_TRUE(surfaceTest().userKey('5'));
    EXPECT_FALSE(subsoilShown()) << "M3P 6";
    ASSERT_TRUE(surfaceTest().userKey('0'));
    EXPECT_TRUE(subsoilShown()) << "M3P 60 reaches 60";

    // With the whole text selected, '7' replaces "50", so the text becomes "7" and the group hides
    // again.
    surfaceTest().selectAll();
    ASSERT_TRUE(surfaceTest().userKey('7'));
    EXPECT_FALSE(subsoilShown()) << "the key replaces the whole selection";

    // setText, setSelection and the WVRED1 text trigger nothing themselves. The key below runs the
    // check, which then uses the factor 2.5.
    surfaceTest().setText("123");
    surfaceTest().setSelection(1, 1);
    control<ui::Edit>("WVRED1").setText("2.5");
    ASSERT_TRUE(surfaceTest().userKey('0'));
    // The empty selection at position 1 makes '0' an insertion between "1" and "23".
    EXPECT_EQ(surfaceTest().text(), "103");
    EXPECT_FALSE(subsoilShown()) << "the entered factor brings 103 down to M3P 49.4";
}

TEST_F(SoilInputs, OnlyNumberKeysReachTheSoilTest)
{
    // A letter is refused with one beep and the box stays empty. userKey still returns true
    // because the key reached the box.
    ASSERT_TRUE(surfaceTest().userKey('x'));
    EXPECT_EQ(surfaceTest().text(), "");
    EXPECT_EQ(shell.application.beeps(), 1);

    // Return on an empty box writes "0". A point is then taken once and the second point is
    // dropped, so the text stays a number.
    ASSERT_TRUE(surfaceTest().userKey(ui::returnKey));
    EXPECT_EQ(surfaceTest().text(), "0") << "return on an empty box";
    ASSERT_TRUE(surfaceTest().userKey('.'));
    ASSERT_TRUE(surfaceTest().userKey('.'));
    EXPECT_EQ(surfaceTest().text(), "0.") << "the box keeps a number";
    ASSERT_TRUE(surfaceTest().userKey(ui::backspaceKey));
    EXPECT_EQ(surfaceTest().text(), "0");
    // None of these keys raised a message box; the letter's refusal is only the beep.
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(SoilInputs, NoSubsoilWithoutAThresholdOrWhenTheSoilAsksForNone)
{
    // With "N", the text becomes "99" wherever the caret is, which is above the 50 that already
    // reached the threshold, yet no subsoil is asked for.
    record().mapUnit.SubsoilSample = "N";
    surfaceTest().setText("9");
    ASSERT_TRUE(surfaceTest().userKey('9'));
    EXPECT_FALSE(subsoilShown());
    record().mapUnit.SubsoilSample = "Y";
    // Uppercase "Y" asks again, but with the threshold cleared, the next key (making "999") still
    // shows nothing.
    record().mapUnit.P_Threshold.clear();
    ASSERT_TRUE(surfaceTest().userKey('9'));
    EXPECT_FALSE(subsoilShown());
}

TEST_F(SoilInputs, TheReceivingSlopeDistanceSetsTheDeliveryFactor)
{
    auto& distances = control<ui::ComboBox>("RecSlopeDistCB");
    // Picking a listed distance looks it up in PartPDelivery.db and writes the delivery factor as
    // text into the record.
    ASSERT_TRUE(distances.userSelect(distances.indexOf("100-300")));
    EXPECT_EQ(record().hydrology.PartPDelFact, "0.8");

    // An item with no row in the table clears the factor and reports the missing entry.
    distances.addItem("Far away");
    ASSERT_TRUE(distances.userSelect(distances.indexOf("Far away")));
    EXPECT_TRUE(record().hydrology.PartPDelFact.empty());
    // With the table file gone, even the first distance cannot be looked up. The second message
    // names the UserTables directory.
    folder.removeFile("UserTables/PartPDelivery.db");
    ASSERT_TRUE(distances.userSelect(0));
    EXPECT_THAT(messages(),
                ElementsAre("Cannot Locate RecSlopeDist: Far away in Table",
                            "PartPDelivery.db does not exist or is in the wrong\nDirectory.  Please place the file "
                            "in:\n" + shell.form().values.UserTablesDir));
}

// The drainage group is shown and Yes is answered; the last test shows the Enter item does nothing
// under No.
class ExpertValues : public PhosphorusInputs {
protected:
    ExpertValues() : PhosphorusInputs("expert-values")
    {
        control<ui::GroupBox>("DrainageGB").show();
        control<ui::RadioButton>("RD_Yes").setChecked(true);
    }

    // Queues a scripted password dialog and, when entries are given, a scripted entry dialog, then
    // clicks the menu item. Zero pending modals afterwards proves each queued dialog opened, so a
    // refused password must be passed without entries.
    void enterWithPassword(const std::string& password, std::function<void(ui::Form&)> entries = {})
    {
        shell.application.expectModal("PasswordDlg", [password](ui::Form& form) {
            form.get<ui::Edit>("Password").setText(password);
            form.setModalResult(ui::ModalResult::Ok);
        });
        if (entries) {
            shell.application.expectModal("UserEntryDlg", [entries](ui::Form& form) {
                entries(form);
                form.setModalResult(ui::ModalResult::Ok);
            });
        }
        ASSERT_TRUE(control<ui::MenuItem>("EnterMyOwnDrainageRunoffValues1").userClick());
        EXPECT_EQ(shell.application.pendingModals(), 0u);
    }
    assessment::ExpertValues& expert() { return record().expert; }
};

TEST_F(ExpertValues, EnteredNumbersAreTakenAndTextThatIsNoNumberIsReported)
{
    enterWithPassword("QFen", [](ui::Form& form) {
        form.get<ui::Edit>("RunoffVolED").setText("abc");
        form.get<ui::Edit>("LeachateVolED").setText("4.5");
        form.get<ui::CheckBox>("CalcRunoffFracChkBox").userClick();
        form.get<ui::Edit>("AnnPPTED").setText("");
    });
    // "abc" is refused with one message and left not entered. The empty precipitation box is not
    // entered and raises no message.
    EXPECT_EQ(expert().RunoffVolumeUser, assessment::notEntered);
    EXPECT_EQ(expert().LeachateVolumeUser, 4.5f);
    // Ticking the calculate box puts "Calculated" in the fraction field, disables it and leaves
    // the fraction not entered.
    EXPECT_EQ(expert().RunoffFractionUser, assessment::notEntered);
    EXPECT_EQ(expert().AnnPPTUser, assessment::notEntered);
    EXPECT_THAT(messages(), ElementsAre("Invalid Runoff Volume. Verdalis will use\nthe calculated value."));
    EXPECT_EQ(shell.windows.dialogs.UserEntryDlg->RunoffFracED->text(), "Calculated");
    EXPECT_FALSE(shell.windows.dialogs.UserEntryDlg->RunoffFracED->enabled());

    // The same dialog object opens again. Leachate 4.5 is still in its box and is taken again, and
    // the second click unticks the box, enabling the fraction field.
    enterWithPassword("tresko", [](ui::Form& form) {
        form.get<ui::CheckBox>("CalcRunoffFracChkBox").userClick();
        form.get<ui::Edit>("RunoffVolED").setText("12");
        form.get<ui::Edit>("AnnPPTED").setText("44");
    });
    EXPECT_EQ(expert().RunoffVolumeUser, 12.0f);
    EXPECT_EQ(expert().LeachateVolumeUser, 4.5f) << "the dialog keeps its contents";
    EXPECT_EQ(expert().AnnPPTUser, 44.0f);
    EXPECT_TRUE(shell.windows.dialogs.UserEntryDlg->RunoffFracED->enabled());
}

TEST_F(ExpertValues, AWrongPasswordDropsAllFourButClearingKeepsThePrecipitation)
{
    // The password is accepted, so all four values are taken.
    enterWithPassword("QuillFen", [](ui::Form& form) {
        form.get<ui::Edit>("RunoffVolED").setText("1");
        form.get<ui::Edit>("LeachateVolED").setText("2");
        form.get<ui::Edit>("RunoffFracED").setText("0.3");
        form.get<ui::Edit>("AnnPPTED").setText("40");
    });
    // Clearing drops runoff, leachate and fraction but keeps the precipitation at 40.
    ASSERT_TRUE(control<ui::MenuItem>("ClearMyDrainageandRunoffValuesUseCalculatedValues1").userClick());
    EXPECT_EQ(expert().RunoffVolumeUser, assessment::notEntered);
    EXPECT_EQ(expert().LeachateVolumeUser, assessment::notEntered);
    EXPECT_EQ(expert().RunoffFractionUser, assessment::notEntered);
    EXPECT_EQ(expert().AnnPPTUser, 40.0f);

    // This password is refused: the message appears, the entry dialog never opens, and the
    // precipitation kept by the clear is dropped too.
    enterWithPassword("quillfen");
    EXPECT_EQ(expert().AnnPPTUser, assessment::notEntered);
    EXPECT_THAT(messages(), ElementsAre("Password Invalid!"));
    // After the refusal the drainage spacing box is visible.
    EXPECT_TRUE(shown("DrainageSpacingED"));
}

TEST_F(ExpertValues, TheItemsActOnlyWhileYesIsAnswered)
{
    // With No answered the click opens no dialog and shows no message; none are queued for it.
    control<ui::RadioButton>("RD_No").setChecked(true);
    ASSERT_TRUE(control<ui::MenuItem>("EnterMyOwnDrainageRunoffValues1").userClick());
    // The menu items belong to the popup menu attached to the Yes button.
    EXPECT_EQ(&control<ui::PopupMenu>("DrainageNRunoffPopup"), control<ui::RadioButton>("RD_Yes").popupMenu());
    EXPECT_THAT(messages(), IsEmpty());
}

} // namespace
} // namespace verdalis::testing
