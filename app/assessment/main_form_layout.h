// The main window's controls, where they sit and what they say: built once,
// before anything binds to them or handles their events.
#pragma once

#include "ui/controls.h"

#include <string_view>

namespace verdalis::assessment {

class MainFormLayout : public ui::Form {
protected:
    // The year list of the Identification group reaches the current year.
    explicit MainFormLayout(int currentYear);

private:
    void buildToolbar();
    void buildStartPanel();
    void buildPages(int currentYear);
    void buildMainTab(ui::TabSheet& tab, int currentYear);
    void buildRecordPanel(ui::Control& tab);
    void buildInputGroups(ui::Control& tab, int currentYear);
    void buildCropGroup(ui::Control& tab);
    void buildApplicationGroup(ui::Control& tab);
    void buildResults(ui::Control& tab);
    void buildWhatIfTab(ui::TabSheet& tab);
    void buildDocumentTab(ui::TabSheet& tab, std::string_view viewer, std::string_view printLabel);
};

} // namespace verdalis::assessment
