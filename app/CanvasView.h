#pragma once
// A picture of the main window: shows a canvas bitmap at its own size and passes the mouse on
// in pixel coordinates. A click is a left-button release inside the picture. The middle button
// and the wheel have handlers of their own. A one-line hint can lie over the picture; it is
// painted on the screen only, never into the bitmap.
#include <functional>

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class Canvas;
class QPainter;

// The bitmap size that shows a picture of `logical` size sharp on a screen of `ratio` device
// pixels a pixel: whole device pixels that cover the picture (the logical size at ratio 1).
QSize DevicePixelSize(QSize logical, double ratio);

class CanvasView : public QWidget {
public:
    CanvasView(const Canvas& canvas, QWidget* parent = nullptr);

    std::function<void(int x, int y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void()> onClick;
    // A move with the middle button held, by (dx, dy) pixels since the last; its press, moves
    // and release reach no other handler.
    std::function<void(int dx, int dy)> onMiddleDrag;
    // The wheel at (x, y), in whole notches; positive when turned away from the user.
    std::function<void(int x, int y, int notches)> onWheel;

    // The hint shows, centred, whenever shown() says so at the time of painting.
    void SetHint(const QString& text, std::function<bool()> shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintHint(QPainter& painter);

    const Canvas& canvas_;
    QString hint_;
    std::function<bool()> hintShown_;
    bool middleDragging_ = false;
    QPoint middleAt_;
    int wheelRemainder_ = 0;  // eighths of a degree short of a notch (fine-stepped wheels)
};
