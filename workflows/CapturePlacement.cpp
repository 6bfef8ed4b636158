#include "CapturePlacement.h"

#include <algorithm>
#include <numbers>

#include "DxfWriter.h"
#include "Projection.h"

namespace {

cadpt ToCadpt(const TAcadPoint& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}

cadpt MovedAndLifted(const cadpt& p, const cadpt& base, double d)
{
    return {p.x - base.x, p.y - base.y, p.z - base.z + d};
}

void Turn(Tacline& line, CaptureTurn turn)
{
    if (turn == CaptureTurn::None)
        return;
    line.stpt = RotateX(line.stpt, std::numbers::pi / 2);
    line.edpt = RotateX(line.edpt, std::numbers::pi / 2);
    if (turn == CaptureTurn::StandUpAndTurnLeft) {
        line.stpt = RotateZ(line.stpt, -std::numbers::pi / 2);
        line.edpt = RotateZ(line.edpt, -std::numbers::pi / 2);
    }
}

}  // namespace

std::size_t DecideKeptLines(CaptureView view, std::size_t existing, bool appendAnswer, double& maxHeight)
{
    if (existing > 0 && appendAnswer)
        return existing;
    if (CaptureViewTable(view).resetsMaxHeightOnFresh)
        maxHeight = 0;
    return 0;
}

void PlaceCapturedLines(TLineSet& set, std::size_t kept, CaptureView view,
                        const std::vector<TAcadLineBlk>& lines, const cadpt& base, double d,
                        double& maxHeight)
{
    const CaptureViewRow& row = CaptureViewTable(view);
    set.resize(kept + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        set[kept + i] = {ToCadpt(lines[i].st), ToCadpt(lines[i].ed), row.men};

    // Heights are taken after the move by the base point and before the turn, while the
    // drawing's y is still the height above the base point.
    for (std::size_t i = kept; i < set.size(); ++i) {
        Tacline& line = set[i];
        line.stpt = MovedAndLifted(line.stpt, base, d);
        line.edpt = MovedAndLifted(line.edpt, base, d);
        if (row.raisesMaxHeight)
            maxHeight = std::max({maxHeight, line.stpt.y, line.edpt.y});
    }
    for (std::size_t i = kept; i < set.size(); ++i)
        Turn(set[i], row.turn);
}

std::string FormatMaxHeight(double maxHeight, char decimalSeparator)
{
    std::string text = DxfFormatNumber(maxHeight);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}
