/*
 * Prints the Information tab the user is on. PrintAboutBtnClick looks the active caption up,
 * ignoring case, in a fixed table of five tabs and reaches the tab's document through a pointer to
 * member. printInformationDocument then prints it and shows the tab's label with that entry's
 * text. A caption that matches no entry prints nothing.
 */
#include "reports/information_tab_print.h"

#include "reports/report_texts.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "util/text_case.h"

#include <array>

namespace verdalis::reports {

namespace {

struct InformationTab {
    std::string_view caption;
    InformationDocument InformationTabs::*document;
    std::string_view printedText;
};

// Only View Tables shows documentPrinted; the other four tabs show sentToPrinter.
constexpr std::array<InformationTab, 5> informationTabs = {{
    {"About Zorv and Tamb", &InformationTabs::about, texts::sentToPrinter},
    {"Credits", &InformationTabs::credits, texts::sentToPrinter},
    {"Impaired Subwatersheds", &InformationTabs::impairedSubwatersheds, texts::sentToPrinter},
    {"View Tables", &InformationTabs::viewTables, texts::documentPrinted},
    {"Version History", &InformationTabs::versionHistory, texts::sentToPrinter},
}};

} // namespace

void printInformationDocument(const InformationDocument& tab, std::string_view printedText, ui::Dialogs& dialogs,
                              ui::Application& application)
{
    const ui::HourglassCursor hourglass(application);
    // An empty document is not printed and its label stays as it was, although the hourglass is
    // still set first.
    if (tab.document.lineCount() == 0) {
        return;
    }
    dialogs.print(tab.document.document(), {});
    tab.printedLabel.setCaption(std::string(printedText));
    tab.printedLabel.show();
}

void PrintAboutBtnClick(std::string_view activeTabCaption, const InformationTabs& tabs, ui::Dialogs& dialogs,
                        ui::Application& application)
{
    for (const InformationTab& tab : informationTabs) {
        if (equalsIgnoringCase(tab.caption, activeTabCaption)) {
            printInformationDocument(tabs.*tab.document, tab.printedText, dialogs, application);
            return;
        }
    }
}

} // namespace verdalis::reports
