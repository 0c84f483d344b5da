// COMPARE: two assessments of the same field, a "before" and an "after",
// each a saved record of both methods or the calculation on screen. Both
// are calculated, their reports follow one another in the results report,
// and the differences in nitrogen lost, particulate phosphorus and sediment
// go to the calculation log, the Main tab's result labels and chart, and a
// frame at the end of the report.
#pragma once

#include "comparison/compare_recs_dlg.h"
#include "comparison/comparison_summary.h"
#include "assessment/main_form.h"

#include <optional>
#include <string>

namespace verdalis::nitrogen {
class ZorvCalculation;
}
namespace verdalis::phosphorus {
class TambCalculation;
}
namespace verdalis::records {
class RecordTable;
}
namespace verdalis::reports {
class TPrintResultsDlg;
}

namespace verdalis::comparison {

struct ComparisonParts {
    records::RecordTable& records;
    nitrogen::ZorvCalculation& zorv;
    phosphorus::TambCalculation& tamb;
    reports::TPrintResultsDlg& report;
    TCompareRecsDlg& dialog;
};

class RecordComparison {
public:
    // Nothing is owned; everything must outlive the comparison. Wires the
    // COMPARE button.
    RecordComparison(assessment::TForm1& form, const assessment::MainFormServices& services, ComparisonParts parts);

    // Offers the candidates in the selection dialog and compares the two
    // chosen.
    void CompareRecsBtnClick();
    // Compares the two sides, each a record name or the current calculation
    // item; false after the refusal's error message. Errors of the
    // calculations (a text that is not a number) reach the caller.
    bool compare(const std::string& before, const std::string& after);
    // Whether both sides describe the same field (tract, field, map unit,
    // county); a record that cannot be found is reported and fails it.
    bool CheckRecordInputs(const std::string& first, const std::string& second);

private:
    std::vector<std::string> candidates() const;
    // The tract, field, map unit and county of one side, or nothing after
    // the message that its record was not found.
    std::optional<std::vector<std::string>> fieldIdentity(const std::string& item);
    // Moves to the record, which loads it into the inputs; false after the
    // message that it is not there.
    bool locateRecord(const std::string& name);
    // Both methods the loaded type includes, each appending its section.
    void calculateSections();
    ComparedSide capture(const std::string& name) const;
    void addHeading(std::string_view heading);
    void insertHeading(std::string_view heading);
    void addBlankLines();
    void showSummary(const ComparedSide& before, const ComparedSide& after);
    void showChart(ui::BarChartData chart);

    assessment::TForm1& form_;
    ui::Dialogs& dialogs_;
    ui::Application& application_;
    ComparisonParts parts_;
};

// Whether the item stands for the calculation on screen.
bool isCurrentCalculation(std::string_view item);

} // namespace verdalis::comparison
