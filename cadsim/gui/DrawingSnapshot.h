#pragma once
// A picture of the whole drawing, fitted as "全体表示" fits it, on the window's background: it
// needs no window, so a headless run can leave one behind.
#include <QImage>
#include <QSize>

#include "cadsim/SimDrawing.h"

QImage DrawingSnapshot(const SimDrawing& drawing, const QSize& size);
