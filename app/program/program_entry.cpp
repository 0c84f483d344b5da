/*
 * Builds the whole set of program windows at start-up: the main form first, then the table lookups
 * and the dialogs, then each feature object that attaches handlers to the form's controls. Every
 * object is created after the ones it is given references to. The returned ProgramWindows owns
 * them all through unique_ptrs, and the handlers set here capture references or raw pointers into
 * those objects, so they rely on ProgramWindows keeping them alive as long as the form. Two small
 * adapters let the report and record code call back into the form and the input objects.
 */
#include "program/program_entry.h"
#include "program/report_title_block.h"

#include "reports/information_tab_print.h"
#include "assessment/main_form_texts.h"

namespace verdalis::program {

namespace {

// View/Print Detailed Calculations reruns CALCULATE with the detail switch on.
class CalculateButton : public reports::CalculationDriver {
public:
    explicit CalculateButton(assessment::TForm1& form) : form_(form) {}
    void runCalculation() override { form_.CalculateBtnClick(); }

private:
    assessment::TForm1& form_;
};

// Record loading hands the saved BMP and nutrient texts to the BMP and
// nutrient dialogs.
class SavedChoicesLoader : public records::RecordLoadParts {
public:
    SavedChoicesLoader(phosphorus::BmpChoice& bmps, phosphorus::NutrientApplications& nutrients,
                       phosphorus::HydrologyInputs& hydrology)
        : bmps_(bmps), nutrients_(nutrients), hydrology_(hydrology)
    {
    }
    void loadBMPs(const std::string& BMPs, const std::string& BMPWidths, const std::string& acresAffected) override
    {
        bmps_.loadSavedBMPs(BMPs, BMPWidths, acresAffected);
    }
    // The answer of loadSavedSources passes straight back to record loading: false when the saved
    // sources could not be read.
    bool loadNutrients(const records::NutrientTexts& texts) override { return nutrients_.loadSavedSources(texts); }
    void loadingRecord(bool loading, const std::string& savedHydroCond) override
    {
        hydrology_.setRecordLoading(loading, savedHydroCond);
    }

private:
    phosphorus::BmpChoice& bmps_;
    phosphorus::NutrientApplications& nutrients_;
    phosphorus::HydrologyInputs& hydrology_;
};

// The Print buttons of the document tabs print whichever information tab is
// showing; the View Tables tab's own Print button prints its Table Info.
void wireInformationPrinting(ProgramWindows& windows, const assessment::MainFormServices& services)
{
    assessment::TForm1& form = *windows.Form1;
    // The tabs are copied into each button's handler; the fourth comes from the View Tables tab,
    // so viewTables must exist before this runs.
    const reports::InformationTabs tabs{
        {form.ManualRE, form.PrintLBL},
        {form.CreditsRE, form.PrintLBL2},
        {form.SubwatershedsRE, form.PrintLBL3},
        windows.viewTables->informationDocument(),
        {form.VersionChangesRE, form.PrintLBL5},
    };
    auto& pages = form.PageControl1;
    for (ui::Button* printButton :
         {&form.ManualPrintBtn, &form.CreditsPrintBtn, &form.SubwatershedsPrintBtn, &form.VersionChangesPrintBtn}) {
        // dialogs and application are captured by reference, so services must outlive the form's
        // buttons.
        printButton->onClick = [tabs, &pages, &dialogs = services.dialogs, &application = services.application] {
            const ui::TabSheet* active = pages.activePage();
            // With no active page an empty caption is passed in place of a tab name.
            reports::PrintAboutBtnClick(active == nullptr ? std::string_view{} : active->caption(), tabs, dialogs,
                                        application);
        };
    }
}

void wirePhosphorusInputs(ProgramWindows& windows, const assessment::MainFormServices& services)
{
    assessment::TForm1& form = *windows.Form1;
    // HydrologyInputs is made here, before wireInputChoices, because InputChanges takes it by
    // reference.
    windows.hydrology = std::make_unique<phosphorus::HydrologyInputs>(form, services.application, services.dialogs,
                                                                      services.batch, *windows.lookups);
    windows.soilInputs = std::make_unique<phosphorus::SoilInputs>(form, services.application, services.dialogs);
    windows.expertEntry = std::make_unique<phosphorus::ExpertEntry>(
        form, *windows.dialogs.PasswordDlg, *windows.dialogs.UserEntryDlg, services.application, services.dialogs);
    // The nutrient button needs the EnterInfoDlg made by createDialogForms, so this runs only
    // after the dialogs exist.
    windows.nutrientApplications = std::make_unique<phosphorus::NutrientApplications>(
        form, *windows.dialogs.EnterInfoDlg, services.application, services.dialogs);
}

void wireInputChoices(ProgramWindows& windows, const assessment::MainFormServices& services)
{
    assessment::TForm1& form = *windows.Form1;
    windows.inputChanges = std::make_unique<inputs::InputChanges>(
        form, services.dialogs, services.application, services.batch, *windows.lookups, *windows.hydrology);
    // Made before the Zorv calculation, which is given these factor lookups by reference.
    windows.nitrogenFactors = std::make_unique<nitrogen::NitrogenFactorLookups>(
        *windows.dirs, form.record, form.SlopeED, *windows.lookups, services.dialogs,
        services.batch);
}

} // namespace

ProgramWindows createProgramWindows(const assessment::MainFormServices& services, const assessment::MainWindowParts& parts)
{
    services.application.setTitle(std::string(assessment::texts::applicationTitle));
    ProgramWindows windows;
    windows.dirs = std::make_unique<ProgramDirs>(assessment::programDirsOf(services.executablePath));
    // An empty working folder keeps the one derived from the executable path.
    if (!services.workingDir.empty()) {
        windows.dirs->WorkingDir = services.workingDir;
    }
    windows.Form1 = std::make_unique<assessment::TForm1>(services, parts);
    // FormCreate runs before the lookups and dialogs are made, so it cannot reach them.
    windows.Form1->FormCreate();
    // The lookups take the program folders, so dirs, with any working folder override, is settled
    // before this.
    windows.lookups = std::make_unique<TableLookups>(*windows.dirs, services.dialogs, services.batch);
    // The dialogs are created also when the program is about to end, as the
    // message loop ends only once they exist.
    windows.dialogs = createDialogForms(services, *windows.dirs, *windows.lookups);

    assessment::TForm1& form = *windows.Form1;
    windows.viewTables = std::make_unique<reports::ViewTablesTab>(
        form.TS_ViewTables, *windows.dialogs.ViewTableDlg, *windows.dialogs.PasswordDlg,
        *windows.lookups, services.dialogs, services.application);
    // Replaces the form's page change handler with one that first hides the View Tables printed
    // label, then runs the form's own change.
    form.PageControl1.onChange = [&form, &viewTables = *windows.viewTables] {
        viewTables.hidePrintedLabel();
        form.PageControl1Change();
    };
    windows.reportCommands = std::make_unique<reports::ReportCommands>(
        *windows.dialogs.PrintResultsDlg, *windows.dialogs.PasswordDlg, form.CalcRichEdit,
        services.batchDialogs, services.dialogs, services.application);
    // The title block reads the form and the clock each time a report is printed, not once here.
    windows.dialogs.PrintResultsDlg->titleBlock = [&form, &clock = services.clock] {
        return reportTitleBlock(form, clock.now());
    };
    // The handler holds a raw pointer, so it depends on reportCommands staying owned by windows.
    form.ViewResultsBtn.onClick = [commands = windows.reportCommands.get()] {
        commands->PrintBtnClick();
    };
    form.ViewDetailedCalculations1.onClick = [commands = windows.reportCommands.get(),
                                                                        &form] {
        // A fresh adapter on each click; it holds only the form reference.
        CalculateButton calculate(form);
        commands->ViewDetailedCalculations1Click(calculate);
    };
    wireInformationPrinting(windows, services);
    wirePhosphorusInputs(windows, services);
    wireInputChoices(windows, services);
    // BmpChoice is made before the record loader and the What If tab, both of which take it by
    // reference.
    windows.bmpChoice = std::make_unique<phosphorus::BmpChoice>(form, *windows.dialogs.BMPInfoDlg, services.dialogs,
                                                                services.application);
    windows.zorv = std::make_unique<nitrogen::ZorvCalculation>(
        form, nitrogen::ZorvServices{services.dialogs, services.batch, services.batchDialogs, services.clock}, *windows.lookups,
        *windows.nitrogenFactors, *windows.dialogs.PrintResultsDlg,
        [&recordTable = parts.recordTable](std::string_view column) {
            return recordTable.currentRecordField(column);
        });
    // The rating calculation reads source coefficients through the facts the EnterInfoDlg gives,
    // so the dialogs must exist first.
    windows.tamb = std::make_unique<phosphorus::TambCalculation>(
        form, phosphorus::TambCalculation::Services{services.dialogs, services.batch, services.clock}, *windows.lookups,
        windows.dialogs.EnterInfoDlg->sourceFacts(), *windows.dialogs.PrintResultsDlg);

    // Must exist before RecordTable, which is given it to call back into while a record loads.
    windows.recordLoading = std::make_unique<SavedChoicesLoader>(*windows.bmpChoice, *windows.nutrientApplications,
                                                                  *windows.hydrology);
    windows.records =
        std::make_unique<records::RecordTable>(form, services, *windows.lookups, *windows.recordLoading);
    // The View Tables tab exists before the records, so its clear command can be set only now.
    windows.viewTables->onClearUserTable = [records = windows.records.get()] { records->ClearTable1Click(); };
    windows.listProcessing = std::make_unique<records::ListProcessing>(
        *windows.records, form, services, *windows.dirs, *windows.dialogs.PrintResultsDlg, *windows.dialogs.PasswordDlg,
        *windows.dialogs.ProcessListMsg);
    windows.recordSearch = std::make_unique<records::RecordSearch>(form, *windows.records,
                                                                   *windows.dialogs.RecordLocatorDlg,
                                                                   services.application);
    windows.recordClipboard = std::make_unique<records::RecordClipboard>(form, *windows.records, services.dialogs);
    windows.backupRestore = std::make_unique<records::BackupRestore>(form, *windows.records, services.dialogs);
    windows.comparison = std::make_unique<comparison::RecordComparison>(
        form, services,
        comparison::ComparisonParts{*windows.records, *windows.zorv, *windows.tamb, *windows.dialogs.PrintResultsDlg,
                                    *windows.dialogs.CompareRecsDlg});
    windows.whatIf = std::make_unique<whatif::WhatIfTab>(form, services, *windows.bmpChoice,
                                                         *windows.dialogs.PrintResultsDlg);
    windows.updates = std::make_unique<ProgramUpdates>(
        services, UpdateForms{form, *windows.dialogs.DownloadUpdateLocation, *windows.dialogs.CheckForUpdatesMsg,
                              *windows.dialogs.ViewTableDlg, *windows.dialogs.PasswordDlg, *windows.records});
    // Returning moves the owning pointers, not the objects they own, so the references captured
    // above still point at live objects.
    return windows;
}

} // namespace verdalis::program
