#pragma once
// Topmost stacking of a window, changed without moving, resizing or hiding it.
class QWidget;

void SetTopmost(QWidget& window, bool topmost);
bool IsTopmost(const QWidget& window);
