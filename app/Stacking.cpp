#include "Stacking.h"

#include <QWidget>
#include <QWindow>

void SetTopmost(QWidget& window, bool topmost) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    // setWindowFlags would re-create and hide a shown window; tell the widget and the
    // platform window separately instead.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

bool IsTopmost(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
