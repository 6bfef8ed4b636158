#pragma once
// The look of a number box whose text is refused: a red frame, and a tool tip that says what
// the box takes. The box's own tool tip comes back with the first good text.
#include <QString>

class QLineEdit;

void MarkRefusedNumber(QLineEdit& box, const QString& tip);
void ClearRefusedNumber(QLineEdit& box);
bool IsMarkedRefused(const QLineEdit& box);
