/*
 * Builds the three update forms in code. The download dialog has a list, a status label and a bar
 * chart used as a progress bar. The location dialog has two radio buttons and OK and Cancel
 * buttons whose modal results close it. The checking message shows a wait label. The progress
 * position and maximum are kept in the dialog, and the chart is redrawn on every change.
 */
#include "updates/update_dialogs.h"

#include "updates/update_texts.h"

namespace verdalis::updates {

TDownloadUpdatesDlg::TDownloadUpdatesDlg() : ui::Form("DownloadUpdatesDlg1")
{
    setGeometry({0, 0, 520, 360});
    UpdatesLB = &add<ui::ListBox>("UpdatesLB");
    UpdatesLB->setGeometry({8, 8, 496, 240});
    StatusLBL = &add<ui::Label>("StatusLBL");
    StatusLBL->setGeometry({8, 256, 496, 16});
    ProgressBar1 = &add<ui::BarChart>("ProgressBar1");
    ProgressBar1->setGeometry({8, 280, 496, 40});
    // Drawn at construction so the chart starts at position 0 before any download.
    drawProgress();
}

void TDownloadUpdatesDlg::resetProgress()
{
    position_ = 0;
    drawProgress();
}

void TDownloadUpdatesDlg::setProgressMax(int64_t max)
{
    max_ = max;
    drawProgress();
}

void TDownloadUpdatesDlg::setProgress(int64_t position)
{
    position_ = position;
    drawProgress();
}

void TDownloadUpdatesDlg::drawProgress()
{
    ui::BarChartData data;
    data.bars.push_back({"", static_cast<double>(position_), colors::green});
    // The bar shows the position against a band at the maximum; a maximum of zero or less is drawn
    // as 1, so the chart never gets a zero band.
    data.bands.push_back({"", static_cast<double>(max_ > 0 ? max_ : 1), colors::black});
    ProgressBar1->setData(std::move(data));
}

TDownloadUpdateLocation::TDownloadUpdateLocation() : ui::Form("DownloadUpdateLocation")
{
    setCaption(std::string(texts::locationCaption));
    setGeometry({0, 0, 420, 180});
    DownloadRG = &add<ui::GroupBox>("DownloadRG", std::string(texts::locationGroup));
    DownloadRG->setGeometry({8, 8, 396, 90});
    FromInternetRB = &DownloadRG->add<ui::RadioButton>("FromInternetRB", std::string(texts::fromInternet));
    FromInternetRB->setGeometry({12, 24, 370, 20});
    FromFolderRB = &DownloadRG->add<ui::RadioButton>("FromFolderRB", std::string(texts::fromFolder));
    FromFolderRB->setGeometry({12, 52, 370, 20});
    // The internet is the default choice, and DownloadBtnClick also calls selectDefault before
    // each showing.
    FromInternetRB->setChecked(true);
    auto& ok = add<ui::Button>("OKBtn", "OK");
    ok.setGeometry({236, 112, 80, 25});
    // OK closes the dialog with Ok, the only result DownloadBtnClick goes on with.
    ok.setModalResult(ui::ModalResult::Ok);
    auto& cancel = add<ui::Button>("CancelBtn", "Cancel");
    cancel.setGeometry({324, 112, 80, 25});
    cancel.setModalResult(ui::ModalResult::Cancel);
}

TCheckForUpdatesMsg::TCheckForUpdatesMsg() : ui::Form("CheckForUpdatesMsg")
{
    setCaption(std::string(texts::checkingCaption));
    setGeometry({0, 0, 260, 80});
    auto& wait = add<ui::Label>("PleaseWaitLBL", std::string(texts::pleaseWait));
    wait.setGeometry({16, 24, 228, 16});
}

} // namespace verdalis::updates
