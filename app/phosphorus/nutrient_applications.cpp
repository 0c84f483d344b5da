/*
 * Connects the form's nutrient application controls to the nutrient source dialog and keeps the
 * record's source list, its count and its five saved texts in step. For Zorv calculations the rate
 * button opens a pop-up menu at the pointer, offering either direct rate entry or the source
 * dialog; for other types it goes straight to the dialog. editAndAcceptSources reopens the working
 * table in the dialog until its rows are read, then rebuilds the saved texts and the count label.
 * loadSavedSources writes a saved record's texts into the working table and reads them back
 * without showing the dialog.
 */
#include "phosphorus/nutrient_applications.h"
#include "phosphorus/nutrient_source_facts.h"

#include "phosphorus/nutrient_texts.h"
#include "ui/application.h"
#include "util/number_format.h"
#include "util/number_text.h"

namespace verdalis::phosphorus {

namespace {

// This is the pattern for the saved numbers; a value that was not entered is written as "-1"
// instead.
constexpr std::string_view savedNumberPattern = "0.###";
constexpr std::string_view savedNotEntered = "-1";
// A manure applied with a method that keeps less of its P2O5 on the surface
// counts for more: the entered pounds times (2 - method factor).
constexpr double manureIncreaseBase = 2;

std::string savedNumber(float value)
{
    return value == assessment::nutrientNotEntered ? std::string(savedNotEntered)
                                              : formatNumber(savedNumberPattern, value);
}

void appendItem(std::string& list, std::string_view item)
{
    // No comma goes before the first item, so the items a and b give "a,b".
    if (!list.empty()) {
        list += ',';
    }
    list += item;
}

// The control's place in the form.
ui::ScreenPoint formPosition(const ui::Control& control)
{
    ui::ScreenPoint point;
    // Adds up the offsets of each control along the parent chain, stopping at the control that has
    // no parent.
    for (const ui::Control* at = &control; at != nullptr; at = at->parent()) {
        point.x += at->left();
        point.y += at->top();
    }
    return point;
}

} // namespace

NutrientApplications::NutrientApplications(assessment::TForm1& form, TEnterInfoDlg& enterInfoDlg,
                                           ui::Application& application, ui::Dialogs& dialogs)
    : form_(form), enterInfoDlg_(enterInfoDlg), application_(application), dialogs_(dialogs)
{
    form_.NAppRateBtn.onMouseUp = [this](int x, int y) { NAppRateBtnMouseUp(x, y); };
    for (ui::MenuItem* item : {&form_.IKnowMyNApplicationRate1, &form_.CalculateMyNAppRateFromMyFertilizer1}) {
        item->onClick = [this, item] { NAppRateCalculationBtnClick(item); };
    }
}

void NutrientApplications::NAppRateBtnMouseUp(int x, int y)
{
    // x and y are relative to the button, so the button's form position is added and
    // popupOffsetBelowPointer moves the menu below the pointer.
    if (form_.record.calculationType == assessment::CalculationType::Zorv) {
        const ui::ScreenPoint button = formPosition(form_.NAppRateBtn);
        form_.NAppRatePopUp.popup({button.x + x, button.y + y + popupOffsetBelowPointer});
    } else {
        NAppRateCalculationBtnClick(nullptr);
    }
}

void NutrientApplications::NAppRateCalculationBtnClick(const ui::MenuItem* sender)
{
    // Direct entry only shows the rate box and leaves the source list untouched.
    if (sender == &form_.IKnowMyNApplicationRate1) {
        form_.NAppRatelbl.show();
        form_.NAppRateBox.show();
        return;
    }
    editAndAcceptSources(false);
}

bool NutrientApplications::loadSavedSources(const SavedNutrientTexts& saved)
{
    // The list is emptied first, so a failure leaves no sources from an earlier record.
    form_.record.nutrients.dropSources();
    // The working table must exist before the saved values go into it.
    if (!enterInfoDlg_.ViewTable(fertInfoTableName)) {
        return false;
    }
    enterInfoDlg_.CloseTable();
    // Refused texts are not read at all: the rows written before the refusal
    // are no record of the saved list, and the refusal's message stands.
    if (!enterInfoDlg_.SetFertInfo(saved)) {
        // The count label is updated after a refusal.
        showCount();
        return false;
    }
    // In silent mode the dialog is not shown, and the rows are read as SetFertInfo left them.
    return editAndAcceptSources(true);
}

bool NutrientApplications::editAndAcceptSources(bool silent)
{
    form_.record.nutrients.dropSources();
    // In an interactive run this loop repeats while reading fails, so the user can correct the
    // rows and accept again.
    for (;;) {
        if (!enterInfoDlg_.ViewTable(fertInfoTableName)) {
            showCount();
            return false;
        }
        enterInfoDlg_.setWindowState(ui::WindowState::Maximized);
        if (!silent) {
            const ui::ModalResult result = enterInfoDlg_.showModal(application_);
            // Cancel keeps the entries only when the user confirms keeping the settings. Any other
            // result ends with an empty list.
            const bool keep = result == ui::ModalResult::Ok ||
                              (result == ui::ModalResult::Cancel && dialogs_.confirm(texts::keepSettings));
            if (!keep) {
                enterInfoDlg_.CloseTable();
                showCount();
                return false;
            }
        }
        if (enterInfoDlg_.GetFertInfo(form_.record.calculationType, form_.record.nutrients)) {
            break;
        }
        enterInfoDlg_.CloseTable();
        dialogs_.error(texts::readingFailed);
        if (silent) {
            // Nobody can correct a saved record while it loads: one report is enough.
            form_.record.nutrients.dropSources();
            showCount();
            return false;
        }
    }
    enterInfoDlg_.CloseTable();
    // This runs only after a successful read, so the saved texts match the accepted list.
    rebuildSavedTexts();
    showCount();
    return true;
}


void NutrientApplications::rebuildSavedTexts()
{
    assessment::NutrientSummary& nutrients = form_.record.nutrients;
    // All five texts are rebuilt from scratch, so sources that were removed leave no items behind.
    nutrients.NutrientID.clear();
    nutrients.NutrientLB.clear();
    nutrients.ManureP2O5.clear();
    nutrients.AppMethod.clear();
    nutrients.Pct_P2O5.clear();
    NutrientSourceFacts& facts = enterInfoDlg_.sourceFacts();
    for (assessment::NutrientSource& source : nutrients.sources) {
        // Each source adds one item at the same position in each of the five texts; sourceId gives
        // "error" for a name that is not found.
        appendItem(nutrients.NutrientID, enterInfoDlg_.sourceId(source.name));
        appendItem(nutrients.NutrientLB, savedNumber(source.appliedAmount));
        appendItem(nutrients.ManureP2O5, savedNumber(source.lbP2O5));
        appendItem(nutrients.AppMethod, source.appMethodId);
        appendItem(nutrients.Pct_P2O5, savedNumber(source.pctP2O5));
        // This applies only to a manure whose entered pounds differ from its fertilizer P2O5. For
        // example, a method factor of 0.8 turns 100 lb into (2 - 0.8) x 100 = 120 lb. The saved
        // text above keeps the entered 100.
        if (source.lbP2O5 != assessment::nutrientNotEntered && isManureType(facts.GetFertilizerType(source.name)) &&
            source.lbP2O5 != static_cast<float>(facts.GetFertilizerP205(source.name))) {
            const double factor = facts.GetFertilizerP205Factor(source.name, textToInteger(source.appMethodId));
            source.lbP2O5 = static_cast<float>((manureIncreaseBase - factor) * source.lbP2O5);
        }
    }
}

void NutrientApplications::showCount()
{
    // The count comes from GetFertInfo together with the list, or from an emptied list.
    form_.TotalNutrientsLBL
        .setCaption(std::string(texts::nutrientCount) + std::to_string(form_.record.nutrients.count));
}

} // namespace verdalis::phosphorus
