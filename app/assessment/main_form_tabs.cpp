// Tab changes of the main window: the information tabs load their
// documents afresh each time they are shown; the drainage help finds its
// section in the manual.
#include "assessment/main_form.h"

#include "assessment/main_form_texts.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"

#include <filesystem>

namespace verdalis::assessment {

namespace {

namespace fs = std::filesystem;

// The captions PageControl1Change compares the active tab against, letter case ignored; a tab
// whose caption matches none of these takes the final branch, which empties the viewers and hides
// the print labels.
inline constexpr std::string_view aboutTab = "About Zorv and Tamb";
inline constexpr std::string_view creditsTab = "Credits";
inline constexpr std::string_view subwatershedsTab = "Impaired Subwatersheds";
inline constexpr std::string_view viewTablesTab = "View Tables";
inline constexpr std::string_view versionHistoryTab = "Version History";
inline constexpr std::string_view recordViewTab = "Record View";

// Manual file names, each looked up in the program folder with letter case ignored; loadManual
// picks between them by the program folder's name.
inline constexpr std::string_view telmManual = "Verdalis_Manual_telm.rtf";
inline constexpr std::string_view ondManual = "Verdalis_Manual_ond.rtf";
// Installations whose folder names this office get its own manual.
inline constexpr std::string_view telmOfficeMark = "KAVO";

} // namespace

// Highlights only the active tab, empties three viewers, then loads the shown tab's document under
// an hourglass cursor; a tab without its own document clears all four viewers and hides every
// print label. Label1Click calls this directly after switching pages, so the manual is loaded
// before it searches.
void TForm1::PageControl1Change()
{
    auto& pages = PageControl1;
    for (ui::TabSheet* page : pages.pages()) {
        page->setHighlighted(page == pages.activePage());
    }
    // Cleared before any branch runs, so a tab never shows the text left from an earlier visit;
    // each load below starts from an empty viewer.
    for (ui::RichText* viewer : {&ManualRE, &CreditsRE, &SubwatershedsRE}) {
        viewer->clear();
    }
    // With no active page the highlight loop has already unmarked every tab and there is nothing
    // to load.
    if (pages.activePage() == nullptr) {
        return;
    }
    const std::string& tab = pages.activePage()->caption();
    if (equalsIgnoringCase(tab, aboutTab)) {
        PrintLBL.hide();
        // The cursor object lives to the end of the branch, so it covers the whole load, including
        // a load that raises.
        ui::HourglassCursor busy(services_.application);
        loadManual();
    } else if (equalsIgnoringCase(tab, creditsTab)) {
        PrintLBL2.hide();
        ui::HourglassCursor busy(services_.application);
        loadDocument(CreditsRE, "CREDITS_Verdalis.rtf");
    } else if (equalsIgnoringCase(tab, subwatershedsTab)) {
        PrintLBL3.hide();
        ui::HourglassCursor busy(services_.application);
        loadDocument(SubwatershedsRE, "SubWatersheds.rtf");
    } else if (equalsIgnoringCase(tab, viewTablesTab)) {
        // The tab's own printed label is its module's (see the program entry).
    } else if (equalsIgnoringCase(tab, versionHistoryTab)) {
        PrintLBL5.hide();
        ui::HourglassCursor busy(services_.application);
        loadDocument(VersionChangesRE, "Verdalis_ListOfChanges.rtf");
    } else {
        // The restore button is usable only while the user table's backup file exists in the user
        // tables folder, checked afresh each time this tab is shown.
        if (equalsIgnoringCase(tab, recordViewTab)) {
            RestoreBackupBtn
                .setEnabled(fs::exists(resolveCaseInsensitive(values.UserTablesDir, "UserInputs.dbf.bak")));
        }
        emptyDocumentViewers();
        hidePrintLabels();
    }
}

void TForm1::loadDocument(ui::RichText& viewer, std::string_view fileName)
{
    // A missing document raises the file error the dispatcher reports.
    viewer.load(resolveCaseInsensitive(values.ProgramDir, fileName));
}

void TForm1::loadManual()
{
    // Yields the case-resolved path only when that file exists, so a missing preferred manual lets
    // the next candidate be tried.
    auto existing = [this](std::string_view name) -> std::optional<fs::path> {
        fs::path path = resolveCaseInsensitive(values.ProgramDir, name);
        return fs::exists(path) ? std::optional(path) : std::nullopt;
    };
    std::optional<fs::path> manual;
    // The folder text is upper-cased first, so the office mark matches in any letter case; such
    // folders use only the telm manual, every other folder prefers the ond manual and falls back
    // to the telm one.
    if (toUpperAscii(values.ProgramDir).find(telmOfficeMark) != std::string::npos) {
        manual = existing(telmManual);
    } else {
        manual = existing(ondManual);
        if (!manual) {
            manual = existing(telmManual);
        }
    }
    if (manual) {
        ManualRE.load(*manual);
    } else {
        // With no manual found the viewer stays empty, as PageControl1Change left it, and only
        // this error is shown.
        services_.dialogs.error(texts::noManual);
    }
}

void TForm1::emptyDocumentViewers()
{
    for (ui::RichText* viewer : {&ManualRE, &CreditsRE, &SubwatershedsRE, &VersionChangesRE}) {
        viewer->clear();
    }
}

void TForm1::hidePrintLabels()
{
    for (ui::Label* printed : {&PrintLBL, &PrintLBL2, &PrintLBL3, &PrintLBL5}) {
        printed->hide();
    }
}

// Opens the manual's tab, loads it through the usual tab change, then selects and colours the
// drainage section.
void TForm1::Label1Click()
{
    auto& pages = PageControl1;
    pages.setActivePage(&TS_AboutZorvTamb);
    PageControl1Change();

    auto& manual = ManualRE;
    const auto heading = manual.find(texts::drainageSectionHeading);
    // Without the heading, or with no manual loaded, the click only shows the tab.
    if (!heading) {
        return;
    }
    const auto subheading = manual.find(texts::drainageSubheading, *heading);
    manual.setFocus();
    // The selection runs from the heading to the subheading found after it; without that
    // subheading it covers the heading text alone. Example: heading at 1000 and subheading at 1800
    // select 800 characters.
    const size_t end = subheading ? *subheading : *heading + texts::drainageSectionHeading.size();
    manual.select(*heading, end - *heading);
    manual.setSelectionColor(colors::maroon);
}

} // namespace verdalis::assessment
