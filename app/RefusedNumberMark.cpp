/*
 * Puts the refused look on a line edit and takes it off again; one dynamic property on the box is
 * both the flag and the store for its own tool tip.
 */
#include "RefusedNumberMark.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// The box's own tool tip while the refusal's stands in its place.
constexpr char kOwnToolTip[] = "zepraOwnToolTip";

}  // namespace

void MarkRefusedNumber(QLineEdit& box, const QString& tip) {
    // Only the first refusal saves the tool tip; a second would save the refusal's own text over
    // it.
    if (!IsMarkedRefused(box)) {
        box.setProperty(kOwnToolTip, box.toolTip());
        box.setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #e00000; }"));
    }
    box.setToolTip(tip);
}

void ClearRefusedNumber(QLineEdit& box) {
    if (!IsMarkedRefused(box)) return;
    box.setToolTip(box.property(kOwnToolTip).toString());
    // Setting an invalid QVariant removes the property, and with it the mark; the tool tip must be
    // read before this.
    box.setProperty(kOwnToolTip, QVariant());
    box.setStyleSheet(QString());
}

// An empty saved tool tip is still a valid QVariant, so a box without one counts as marked too.
bool IsMarkedRefused(const QLineEdit& box) { return box.property(kOwnToolTip).isValid(); }
