#pragma once
// A picture of the main window: shows a canvas bitmap at its own size and passes the mouse on
// in pixel coordinates. A click is a left-button release inside the picture.
#include <functional>

#include <QWidget>

class Canvas;

class CanvasView : public QWidget {
public:
    CanvasView(const Canvas& canvas, QWidget* parent = nullptr);

    std::function<void(int x, int y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Canvas& canvas_;
};
