// The windows of update runs: the update dialog with its progress lines,
// status line and progress bar; the download location dialog; and the small
// "Checking for Updates," window.
#pragma once

#include "ui/controls.h"

#include <cstdint>
#include <string>

namespace verdalis::updates {

// The progress bar is drawn as a chart of one green bar on a black band
// that reaches the maximum.
class TDownloadUpdatesDlg : public ui::Form {
public:
    TDownloadUpdatesDlg();

    void addLine(std::string line) { UpdatesLB->addItem(std::move(line)); }
    void clearLines() { UpdatesLB->clearItems(); }
    const std::vector<std::string>& lines() const { return UpdatesLB->items(); }

    void resetProgress();
    void setProgressMax(int64_t max);
    void setProgress(int64_t position);
    int64_t progress() const { return position_; }
    int64_t progressMax() const { return max_; }

    ui::ListBox* UpdatesLB;
    ui::Label* StatusLBL;
    ui::BarChart* ProgressBar1;

private:
    void drawProgress();

    int64_t position_ = 0;
    int64_t max_ = 0;
};

// "Download Program Updates": where to take the updates from.
class TDownloadUpdateLocation : public ui::Form {
public:
    TDownloadUpdateLocation();

    // Selects the internet again, as the dialog opens.
    void selectDefault() { FromInternetRB->setChecked(true); }
    bool fromFolder() const { return FromFolderRB->checked(); }

    ui::GroupBox* DownloadRG;
    ui::RadioButton* FromInternetRB;
    ui::RadioButton* FromFolderRB;
};

// "Checking for Updates," / "Please Wait...", without border icons.
class TCheckForUpdatesMsg : public ui::Form {
public:
    TCheckForUpdatesMsg();
};

} // namespace verdalis::updates
