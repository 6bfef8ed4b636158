#include "workflows/CapturePlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf/DxfWriter.h"
#include "projection/Projection.h"

namespace {

cadpt ToCadpt(const TAcadPoint& p) { return {double(p.x), double(p.y), double(p.z)}; }

cadpt MovedAndLifted(const cadpt& p, const cadpt& base, double d) {
    return {p.x - base.x, p.y - base.y, p.z - base.z + d};
}

// The quarter turns, their cosine and sine taken once for all lines of a capture.
struct QuarterTurns {
    AxisTurn standUp = TurnBy(std::numbers::pi / 2);
    AxisTurn turnLeft = TurnBy(-std::numbers::pi / 2);
};

void Turn(Tacline& line, CaptureTurn turn, const QuarterTurns& turns) {
    if (turn == CaptureTurn::None) return;
    line.stpt = RotateX(line.stpt, turns.standUp);
    line.edpt = RotateX(line.edpt, turns.standUp);
    if (turn == CaptureTurn::StandUpAndTurnLeft) {
        line.stpt = RotateZ(line.stpt, turns.turnLeft);
        line.edpt = RotateZ(line.edpt, turns.turnLeft);
    }
}

}  // namespace

std::size_t DecideKeptLines(CaptureView view, std::size_t existing, bool appendAnswer, double& maxHeight) {
    if (existing > 0 && appendAnswer) return existing;
    if (CaptureViewTable(view).resetsMaxHeightOnFresh) maxHeight = 0;
    return 0;
}

void PlaceCapturedLines(TLineSet& set, std::size_t kept, CaptureView view, const std::vector<TAcadLineBlk>& lines,
                        const cadpt& base, double d, double& maxHeight, CaptureLayerMap* layers) {
    const CaptureViewRow& row = CaptureViewTable(view);
    const QuarterTurns turns;
    set.resize(kept + lines.size());
    // One pass: the file's records are large and read once. Heights are taken after the move
    // by the base point and before the turn, while the drawing's y is still the height above
    // the base point.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Tacline& line = set[kept + i];
        const TAcadLineBlk& read = lines[i];
        line = {MovedAndLifted(ToCadpt(read.st), base, d), MovedAndLifted(ToCadpt(read.ed), base, d), row.men,
                layers ? (*layers)(read.layer) : std::uint16_t{0}, OwnColour(read)};
        if (row.raisesMaxHeight) maxHeight = std::max({maxHeight, line.stpt.y, line.edpt.y});
        Turn(line, row.turn, turns);
    }
}

bool PlacedLinesInRange(const std::vector<TAcadLineBlk>& lines, const cadpt& base, double d) {
    // The quarter turns only swap and negate coordinates, so the moved points say it all.
    const auto inRange = [](double v) { return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate; };
    for (const TAcadLineBlk& line : lines) {
        for (const cadpt& p : {MovedAndLifted(ToCadpt(line.st), base, d), MovedAndLifted(ToCadpt(line.ed), base, d)}) {
            if (!inRange(p.x) || !inRange(p.y) || !inRange(p.z)) return false;
        }
    }
    return true;
}

std::string FormatMaxHeight(double maxHeight, char decimalSeparator) {
    std::string text = DxfFormatNumber(maxHeight);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}
