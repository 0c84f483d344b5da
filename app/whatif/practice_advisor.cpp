/*
 * Builds candidate BMP selections from the BMP table and calculates the loaded assessment with
 * each one. candidates reads the offered BMPs, turns the field acres into acre texts, goes through
 * every non-empty subset, and has addPractices expand each subset by width and by acre text.
 * advise keeps the inputs and batch state with SavedInputs and runs inside a list run. It first
 * calculates the user's own selection, then applies each candidate to a fresh copy of the user's
 * record through BmpChoice and calculates it. Whether the loop ends normally or throws, the user's
 * BMP selection is loaded back afterwards.
 */
#include "whatif/practice_advisor.h"

#include "whatif/saved_inputs.h"
#include "comparison/comparison_summary.h"
#include "phosphorus/bmp_choice.h"
#include "phosphorus/bmp_info_dlg.h"
#include "phosphorus/bmp_lines.h"
#include "phosphorus/bmp_texts.h"
#include "tables/table.h"
#include "util/case_insensitive_path.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <bit>
#include <set>
#include <stdexcept>
#include <tuple>

namespace verdalis::whatif {

namespace {

namespace fs = std::filesystem;

// The width text a saved record holds for a BMP without a width, keeping the widths list in step
// with the ids ("1,3" with "30,-1").
inline constexpr std::string_view noWidth = "-1";
inline constexpr std::string_view noBmps = "no BMPs";

// needsWidth is true only when the table's need-width text is exactly "1".
struct OfferedBmp {
    std::string id;
    bool needsWidth = false;
};

// The BMPs of the table a saved record can hold, in table order.
std::vector<OfferedBmp> offeredBmps(const std::string& bmpDir)
{
    // The table name is matched in BMPRelatedDir regardless of case, and the table is opened
    // read-only. Withdrawn BMPs are dropped, so they are never tried.
    const fs::path path = resolveCaseInsensitive(bmpDir, phosphorus::texts::bmpTableName);
    Table table;
    table.setReadOnly(true);
    table.open(path.parent_path(), path.filename().string(), TableType::Paradox);
    std::vector<OfferedBmp> offered;
    for (table.first(); !table.eof(); table.next()) {
        const std::string id = table.field(phosphorus::texts::idColumn).asText();
        if (!phosphorus::isWithdrawnBmp(id)) {
            offered.push_back({id, table.field(phosphorus::texts::needWidthColumn).asText() == "1"});
        }
    }
    return offered;
}

// Joins items with commas and adds no leading comma: "" then "3" gives "3", then "-1" gives
// "3,-1".
void appendItem(std::string& packed, std::string_view item)
{
    if (!packed.empty()) {
        packed += ',';
    }
    packed += item;
}

// The practices of one subset: one per width of each BMP that needs one,
// and per acre share when a BMP asks for acres.
void addPractices(const std::vector<const OfferedBmp*>& subset, const std::vector<std::string>& acreTexts,
                  const AdvisorChoices& choices, std::vector<Practice>& practices)
{
    // Starts from one empty practice so the first BMP has something to extend. Each BMP that needs
    // a width multiplies the count by the number of widths; any other BMP keeps the count. One BMP
    // without a width and one with five widths gives 1×1×5 = 5 practices.
    std::vector<Practice> partial{Practice{}};
    bool asksAcres = false;
    for (const OfferedBmp* bmp : subset) {
        asksAcres = asksAcres || phosphorus::isAcreBmp(bmp->id);
        std::vector<Practice> extended;
        for (const Practice& practice : partial) {
            if (!bmp->needsWidth) {
                Practice next = practice;
                appendItem(next.ids, bmp->id);
                appendItem(next.widths, noWidth);
                extended.push_back(std::move(next));
                continue;
            }
            for (const int width : choices.widths) {
                Practice next = practice;
                appendItem(next.ids, bmp->id);
                appendItem(next.widths, std::to_string(width));
                extended.push_back(std::move(next));
            }
        }
        partial = std::move(extended);
    }
    // Acres are attached only when some BMP of the subset asks for them; otherwise acres stays
    // empty. With two acre texts, the 5 practices above become 10.
    for (Practice& practice : partial) {
        if (!asksAcres) {
            practices.push_back(std::move(practice));
            continue;
        }
        for (const std::string& acres : acreTexts) {
            Practice withAcres = practice;
            withAcres.acres = acres;
            practices.push_back(std::move(withAcres));
        }
    }
}

// Empty when the record's acres are 0 or less, matching a saved record in which no BMP asks for
// acres.
std::string acresText(const assessment::BmpValues& bmp)
{
    return bmp.BMPAcres > 0 ? shortestSingleDecimal(bmp.BMPAcres) : std::string();
}

} // namespace

PracticeAdvisor::PracticeAdvisor(assessment::TForm1& form, ui::BatchState& batch, phosphorus::BmpChoice& bmpChoice)
    : form_(form), batch_(batch), bmpChoice_(bmpChoice)
{
}

std::vector<Practice> PracticeAdvisor::candidates(const AdvisorChoices& choices) const
{
    const std::vector<OfferedBmp> offered = offeredBmps(form_.values.BMPRelatedDir);
    std::vector<std::string> acreTexts;
    double fieldAcres = 0;
    // Each share is applied to the field acres: 40 acres with shares 0.5 and 1.0 gives the texts
    // for 20 and 40.
    if (tryTextToNumber(form_.AcresBox.text(), fieldAcres) && fieldAcres > 0) {
        for (const double share : choices.acreShares) {
            acreTexts.push_back(shortestSingleDecimal(static_cast<float>(fieldAcres * share)));
        }
    } else if (comparison::includesZorv(form_.record.calculationType)) {
        throw std::runtime_error("Field Acres: '" + form_.AcresBox.text()
                                 + "' is not a number above 0, and the acres the BMPs affect are shares of it");
    } else {
        // Only the nitrogen method reads the acres.
        acreTexts.emplace_back();
    }
    // Every subset, fewer BMPs first, each in table order.
    std::vector<Practice> practices;
    // The masks run from 1 to 2^n−1, which covers each non-empty subset, and bit i picks the i-th
    // offered BMP. Because each size pass skips masks of another popcount, 3 BMPs give 1,2,4, then
    // 3,5,6, then 7.
    const size_t subsets = size_t{1} << offered.size();
    for (size_t size = 1; size <= offered.size(); ++size) {
        for (size_t mask = 1; mask < subsets; ++mask) {
            if (static_cast<size_t>(std::popcount(mask)) != size) {
                continue;
            }
            std::vector<const OfferedBmp*> subset;
            for (size_t index = 0; index < offered.size(); ++index) {
                if ((mask >> index) & 1) {
                    subset.push_back(&offered[index]);
                }
            }
            addPractices(subset, acreTexts, choices, practices);
        }
    }
    return practices;
}

// Resetting first keeps the previous candidate's selection out of this one.
void PracticeAdvisor::apply(const Practice& practice)
{
    bmpChoice_.resetBMPInfo();
    bmpChoice_.loadSavedBMPs(practice.ids, practice.widths, practice.acres);
}

void PracticeAdvisor::restoreSelection(const assessment::AssessmentRecord& user)
{
    apply({.ids = user.bmp.BMPs, .widths = user.bmp.BMPWidths, .acres = acresText(user.bmp), .label = {}});
}

// Built from the record after the dialog's rules were applied, for example "Name 30 ft + Other on
// 20 ac". A BMP whose width text is empty, or that has no width entry, gets no " ft".
std::string PracticeAdvisor::appliedLabel() const
{
    const assessment::BmpValues& bmp = form_.record.bmp;
    std::string label;
    for (size_t index = 0; index < bmp.BMPList.size(); ++index) {
        if (!label.empty()) {
            label += " + ";
        }
        label += phosphorus::bmpLineName(bmp.BMPList[index]);
        const std::string width =
            index < bmp.BMPWidthList.size() ? phosphorus::bmpLineValue(bmp.BMPWidthList[index]) : std::string();
        if (!width.empty()) {
            label += " " + width + " ft";
        }
    }
    if (bmp.BMPAcres > 0) {
        label += " on " + shortestSingleDecimal(bmp.BMPAcres) + " ac";
    }
    return label.empty() ? std::string(noBmps) : label;
}

Advice PracticeAdvisor::advise(const AdvisorChoices& choices, const Progress& progress)
{
    // Computed before any input is saved or changed, so the acres error leaves the assessment
    // untouched.
    const std::vector<Practice> practices = candidates(choices);
    SavedInputs saved(form_, batch_);
    const ui::BatchState::ListRun listRun(batch_);
    Advice advice;
    const assessment::BmpValues& userBmps = saved.record().bmp;
    // The record is still the user's here, so this is the assessment as entered.
    advice.current = {calculateCollecting(form_, batch_),
                      {.ids = userBmps.BMPs, .widths = userBmps.BMPWidths, .acres = acresText(userBmps),
                       .label = appliedLabel()}};
    // The dialog's rules can make two candidates the same selection (a BMP
    // the calculation type does not offer is dropped); each is run once.
    std::set<std::tuple<std::string, std::string, float>> seen;
    try {
        for (size_t tried = 0; tried < practices.size(); ++tried) {
            const Practice& practice = practices[tried];
            // Called before each try, so tried counts the practices handled so far.
            if (progress) {
                progress(tried, practices.size());
            }
            // Restoring before applying means the candidate's BMPs replace the user's.
            saved.restoreRecord();
            apply(practice);
            const assessment::BmpValues& bmp = form_.record.bmp;
            // Skips a candidate that the dialog reduced to no BMPs, and any selection whose ids,
            // widths and acres were already calculated.
            if (bmp.BMPList.empty() || !seen.emplace(bmp.BMPs, bmp.BMPWidths, bmp.BMPAcres).second) {
                continue;
            }
            Practice applied = practice;
            applied.label = appliedLabel();
            advice.outcomes.push_back({calculateCollecting(form_, batch_), std::move(applied)});
        }
    } catch (...) {
        // Loads the user's BMPs back before rethrowing; SavedInputs puts back the rest while the
        // stack unwinds.
        restoreSelection(saved.record());
        throw;
    }
    restoreSelection(saved.record());
    return advice;
}

} // namespace verdalis::whatif
