/*
 * Lets the user replace the calculated drainage and runoff values with their own, through a pop-up
 * menu attached to the drainage question's Yes button. Entering values requires Yes to be checked
 * and a password that isReportViewPassword accepts. A refused password empties the expert values
 * and redraws the drainage sizes. After the user entry dialog returns Ok, each of its four getters
 * is stored into record.expert. Clearing resets runoff volume, runoff fraction and leachate volume
 * to notEntered and redraws.
 */
#include "phosphorus/expert_entry.h"

#include "phosphorus/drainage_sizes.h"
#include "phosphorus/hydrology_texts.h"
#include "reports/password_sets.h"

namespace verdalis::phosphorus {

ExpertEntry::ExpertEntry(assessment::TForm1& form, reports::TPasswordDlg& passwordDlg, TUserEntryDlg& userEntryDlg,
                         ui::Application& application, ui::Dialogs& dialogs)
    : form_(form), passwordDlg_(passwordDlg), userEntryDlg_(userEntryDlg), application_(application),
      dialogs_(dialogs)
{
    // The item handlers capture this, so this object must stay alive for as long as the menu can
    // be clicked.
    auto& menu = form_.add<ui::PopupMenu>("DrainageNRunoffPopup");
    menu.add<ui::MenuItem>("EnterMyOwnDrainageRunoffValues1", std::string(texts::expertPopupEnter)).onClick =
        [this] { EnterMyOwnDrainageRunoffValues1Click(); };
    menu.add<ui::MenuItem>("ClearMyDrainageandRunoffValuesUseCalculatedValues1", std::string(texts::expertPopupClear))
        .onClick = [this] { ClearMyDrainageandRunoffValuesUseCalculatedValues1Click(); };
    form_.RD_Yes.setPopupMenu(&menu);
}

void ExpertEntry::EnterMyOwnDrainageRunoffValues1Click()
{
    // The menu is attached to RD_Yes even when it is unchecked, so this check is what restricts
    // entry to a Yes answer.
    if (!form_.RD_Yes.checked()) {
        return;
    }
    // No value means the password dialog was left without an answer, and nothing changes.
    const std::optional<std::string> password = passwordDlg_.ask(application_);
    if (!password) {
        return;
    }
    assessment::ExpertValues& expert = form_.record.expert;
    if (!reports::isReportViewPassword(*password)) {
        dialogs_.error(texts::passwordInvalid);
        // A wrong password also discards any values entered earlier.
        expert = assessment::ExpertValues{};
        showDrainageSizes(form_, true);
        return;
    }
    // Any result other than Ok keeps the previous expert values.
    if (userEntryDlg_.showModal(application_) != ui::ModalResult::Ok) {
        return;
    }
    takeUserValue(expert.RunoffVolumeUser, userEntryDlg_.GetRunoffVolumeUser(), *userEntryDlg_.RunoffVolED,
                  texts::invalidRunoffVolume);
    takeUserValue(expert.LeachateVolumeUser, userEntryDlg_.GetLeachateVolumeUser(), *userEntryDlg_.LeachateVolED,
                  texts::invalidLeachateVolume);
    takeUserValue(expert.RunoffFractionUser, userEntryDlg_.GetRunoffFractionUser(), *userEntryDlg_.RunoffFracED,
                  texts::invalidRunoffFraction);
    takeUserValue(expert.AnnPPTUser, userEntryDlg_.GetAnnPPTUser(), *userEntryDlg_.AnnPPTED,
                  texts::invalidAnnualPrecipitation);
    // The sizes are redrawn only when both volumes hold entered values.
    if (expert.RunoffVolumeUser != assessment::notEntered && expert.LeachateVolumeUser != assessment::notEntered) {
        showDrainageSizes(form_, true);
    }
}

void ExpertEntry::takeUserValue(float& value, double entered, const ui::Edit& edit, std::string_view invalidMessage)
{
    value = static_cast<float>(entered);
    // The getter's not-entered value together with text in the edit means the text could not be
    // read as a number.
    if (entered == userValueNotEntered && TUserEntryDlg::holdsOwnText(edit)) {
        dialogs_.error(invalidMessage);
    }
}

void ExpertEntry::ClearMyDrainageandRunoffValuesUseCalculatedValues1Click()
{
    assessment::ExpertValues& expert = form_.record.expert;
    expert.RunoffVolumeUser = assessment::notEntered;
    expert.RunoffFractionUser = assessment::notEntered;
    expert.LeachateVolumeUser = assessment::notEntered;
    showDrainageSizes(form_, true);
}

} // namespace verdalis::phosphorus
