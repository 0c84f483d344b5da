/*
 * Connects the Main tab's BMP button to the BMP dialog. An accepted selection is rebuilt into the
 * record's BMP values and packed texts, and a cancelled one either is kept on confirmation or is
 * cleared. A silent click runs the same path for saved records.
 */
#include "phosphorus/bmp_choice.h"

#include "phosphorus/bmp_lines.h"
#include "phosphorus/bmp_texts.h"
#include "util/number_format.h"
#include "util/number_text.h"

namespace verdalis::phosphorus {

namespace {

inline constexpr std::string_view acresPattern = "0.##";
inline constexpr std::string_view noWidth = "-1";

void appendItem(std::string& packed, std::string_view item)
{
    if (!packed.empty()) {
        packed += ',';
    }
    packed += item;
}

} // namespace

BmpChoice::BmpChoice(assessment::TForm1& form, TBMPInfoDlg& dialog, ui::Dialogs& dialogs, ui::Application& application)
    : form_(form), dialog_(dialog), dialogs_(dialogs), application_(application)
{
    form_.BMPbtn.onClick = [this] { BMPbtnClick(); };
}

std::string_view BmpChoice::modeOfCalculation() const
{
    switch (form_.record.calculationType) {
    case assessment::CalculationType::Zorv: return texts::inZorv;
    case assessment::CalculationType::Tamb: return texts::inTamb;
    default: return texts::inZorvTamb;
    }
}

void BmpChoice::BMPbtnClick(bool silent)
{
    dialog_.PrepareBMP(form_.values.BMPRelatedDir + "/" + std::string(texts::bmpTableName), modeOfCalculation());
    // A cancelled dialog still keeps the selection when the user confirms, and is cleared only
    // otherwise.
    if (silent || dialog_.showModal(application_) == ui::ModalResult::Ok
        || dialogs_.confirm(texts::keepBmpSettings)) {
        acceptSelection();
    } else {
        clearChoice();
    }
}

void BmpChoice::loadSavedBMPs(std::string_view ids, std::string_view widths, std::string_view acres)
{
    dialog_.SetBMPInfo(ids, widths, acres);
    BMPbtnClick(true);
}

void BmpChoice::acceptSelection()
{
    assessment::BmpValues& bmp = form_.record.bmp;
    const float acres = bmp.BMPAcres;
    // Every BMP value is reset, but the previous acres survive and remain when the dialog is not
    // in the nitrogen mode.
    bmp = {};
    bmp.BMPAcres = acres;
    bmp.BMPList = dialog_.idLines();
    bmp.BMPTypeList = dialog_.typeLines();
    bmp.BMPWidthList = dialog_.widthLines();
    for (size_t index = 0; index < bmp.BMPList.size(); ++index) {
        const std::string id = bmpLineValue(bmp.BMPList[index]);
        const std::string width = index < bmp.BMPWidthList.size() ? bmpLineValue(bmp.BMPWidthList[index]) : "";
        appendItem(bmp.BMPs, id);
        // An item with no width gets "-1", so the packed lists stay aligned, for example ids "1,3"
        // with widths "30,-1".
        appendItem(bmp.BMPWidths, width.empty() ? noWidth : std::string_view(width));
        // Only BMPs the dialog marks as needing a width add to the total width and set the buffer
        // flags.
        if (dialog_.needWidthOf(id) == "1") {
            const int feet = textToInteger(width);
            bmp.TotalBufferWidth += feet;
            if (id == "1") {
                bmp.BufferID1Present = true;
                bmp.BufferID1Width = feet;
            } else if (id == "2") {
                bmp.BufferID2Present = true;
                bmp.BufferID2Width = feet;
            }
        }
        if (id == "3") {
            bmp.BMPID3Present = true;
        }
    }
    if (dialog_.zorvMode()) {
        // Acres are asked only for buffers 1 and 2 or BMP 3; otherwise they are 0. The hint shows
        // them with up to two decimals, so 12.5 shows as "12.5".
        const bool acresAsked = bmp.BufferID1Present || bmp.BufferID2Present || bmp.BMPID3Present;
        bmp.BMPAcres = acresAsked ? dialog_.getBMPAcres() : 0;
        auto& count = form_.TotalBMPlbl;
        count.setHint(std::string(texts::totalBmpAcres) + formatNumber(acresPattern, bmp.BMPAcres));
        count.setShowHint(true);
    }
    showCount();
}

void BmpChoice::clearChoice()
{
    form_.record.bmp.dropSelection();
    dialog_.setAcreValue(0);
    showCount();
}

void BmpChoice::showCount()
{
    form_.TotalBMPlbl
        .setCaption(std::string(texts::bmpCount) + std::to_string(form_.record.bmp.BMPCount()));
}

} // namespace verdalis::phosphorus
