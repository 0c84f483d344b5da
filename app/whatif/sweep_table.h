// A sweep's points as the rows of a read-only grid: the input's value
// ("now" beside the value on screen), every figure of the point, its
// rating word and why it could not be calculated.
#pragma once

#include "whatif/input_sweep.h"
#include "ui/grid.h"

#include <optional>
#include <vector>

namespace verdalis::whatif {

class SweepTable : public ui::GridSource {
public:
    void show(SweepInput input, std::vector<SweepPoint> points, std::optional<double> current);
    const std::vector<SweepPoint>& points() const { return points_; }

    int rowCount() const override;
    int columnCount() const override;
    std::string columnName(int column) const override;
    std::string cellText(int row, int column) const override;
    bool setCellText(int row, int column, const std::string& text) override;
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }

private:
    bool isCurrent(const SweepPoint& point) const;

    SweepInput input_ = SweepInput::NRate;
    std::vector<SweepPoint> points_;
    std::optional<double> current_;
    int currentRow_ = -1;
};

} // namespace verdalis::whatif
