#pragma once
// A picture of the main window: shows a canvas bitmap at its own size and passes the mouse on
// in pixel coordinates. A click is a left-button release inside the picture. A one-line hint
// can lie over the picture; it is painted on the screen only, never into the bitmap.
#include <functional>

#include <QString>
#include <QWidget>

class Canvas;
class QPainter;

class CanvasView : public QWidget {
public:
    CanvasView(const Canvas& canvas, QWidget* parent = nullptr);

    std::function<void(int x, int y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void()> onClick;

    // The hint shows, centred, whenever shown() says so at the time of painting.
    void SetHint(const QString& text, std::function<bool()> shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintHint(QPainter& painter);

    const Canvas& canvas_;
    QString hint_;
    std::function<bool()> hintShown_;
};
