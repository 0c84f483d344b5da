// The main window TForm1: the toolbar, the start panel, the seven tabs and
// the Main tab's assessment inputs and results, with the handlers of
// start-up, tab changes, the calculation type, the resets, CALCULATE and
// closing. Control and handler names are those of the window definition.
#pragma once

#include "richtext/document.h"
#include "assessment/assessment_record.h"
#include "assessment/main_window_parts.h"
#include "assessment/program_values.h"
#include "assessment/main_form_controls.h"
#include "assessment/main_form_layout.h"
#include "assessment/main_form_services.h"
#include "ui/controls.h"
#include "ui/event_dispatcher.h"

#include <functional>
#include <string_view>

namespace verdalis::assessment {

// The folders of the program whose executable runs from the path.
ProgramDirs programDirsOf(const std::string& executablePath);

// The window is laid out first, then its controls are bound as members.
class TForm1 : public MainFormLayout, public MainFormControls {
public:
    TForm1(MainFormServices services, MainWindowParts parts);

    ProgramValues values;
    AssessmentRecord record;

    // --- Start-up, tabs, closing -------------------------------------------
    void FormCreate();
    void AppIdle();
    void PageControl1Change();
    void FormResize();
    void FormClose(ui::CloseAction& action);
    void ExitBtnClick();
    // Appends a line to the calculation log; an empty style keeps the format
    // of the line before.
    void AddToCalcRichEdit(std::string_view text, rtf::FontStyle style = rtf::styles::plain,
                           Color color = colors::black);
    void FreeProgramLists();
    // Whether automatic update checks are on, as the menu item shows it;
    // switching writes the setting back.
    void SetAutoChecking(bool on);
    // Reads the version record again and shows it in the caption.
    void showVersionInCaption();

    // --- Assessment inputs ---------------------------------------------------
    void CalculationTypeClick(ui::RadioButton& sender);
    void CalculateBtnClick();
    void ResetBtnClick();
    void ResetAllValues(bool resetMapUnit, bool resetIdentification);
    void ResetZorvCalculationOutputs();
    void ResetTambCalculationOutputs();
    void ResetSoilGB();
    void ResetHydroGB();
    void ResetDrainageGB();
    void Label1Click();

    // Whether start-up ran to its end (the user table is open).
    bool startupComplete() const { return startupComplete_; }

    // A control by a name that is data (a record column's box, a scripted
    // test's step); code that knows the control uses its member.
    template <class T>
    T& control(std::string_view name)
    {
        return get<T>(name);
    }

private:
    void wireHandlers();

    void keepCropControlsInGroup();
    void placeRightHandCropControls();
    bool fillPickLists();
    void fillCropLists();
    void removeOldReleaseFiles();
    void readAutoCheckSetting();
    void checkForUpdatesWhenDue();

    void loadDocument(ui::RichText& viewer, std::string_view fileName);
    void loadManual();
    void emptyDocumentViewers();
    void hidePrintLabels();

    void showCropControlsFor(CalculationType type);
    void rerunChoicesFor(CalculationType type);
    void followTillageBox(const ui::ComboBox& crop, ui::ComboBox& tillage, ui::Label& label);
    void showGroupsFor(CalculationType type);
    void resetBmpChoice();
    // A comparison's chart goes with the results of either method.
    void hideComparisonChart();
    void resetNutrients();
    void calculateWithVersionLines(bool zorv, bool tamb);
    // Runs one method; in a list run, a method that collected a message is
    // noted by this name as failed.
    void runMethod(std::string_view name, const std::function<void()>& calculate);

    MainFormServices services_;
    MainWindowParts parts_;
    ui::EventDispatcher dispatcher_;
    bool startupComplete_ = false;
};

} // namespace verdalis::assessment
