/*
 * Paints a canvas bitmap in a widget of the same size and turns Qt's mouse events into calls on
 * optional handlers with whole-pixel positions. Middle-button drags are kept apart by
 * middleDragging_, and wheel turns are summed until they make a whole notch. The canvas is held by
 * reference, so it must outlive the widget.
 */
#include "CanvasView.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "projection/Canvas.h"

namespace {

QPoint PixelAt(const QPointF& at) { return {static_cast<int>(at.x()), static_cast<int>(at.y())}; }

void Forward(const std::function<void(int, int)>& handler, const QMouseEvent& event) {
    if (!handler) return;
    const QPoint at = PixelAt(event.position());
    handler(at.x(), at.y());
}

constexpr int kEighthsPerNotch = 120;

}  // namespace

QSize DevicePixelSize(QSize logical, double ratio) {
    // A hair below a whole number is that number: 1.1 x 100 is 110.00000000000001.
    constexpr double kRounding = 1e-6;
    // Rounds up so that no part of the picture is left uncovered: 101 pixels at ratio 1.25 are
    // 126.25 and give 127.
    const auto cover = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels * ratio - kRounding)); };
    return {cover(logical.width()), cover(logical.height())};
}

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setFixedSize(canvas.width(), canvas.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // moves without a button reach the drag handlers, which end a drag
}

void CanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.image());
    if (hintShown_ && hintShown_()) PaintHint(painter);
}

void CanvasView::SetHint(const QString& text, std::function<bool()> shown) {
    hint_ = text;
    hintShown_ = std::move(shown);
    update();
}

void CanvasView::PaintHint(QPainter& painter) {
    // Light gray on the black picture: readable, yet plainly not part of the drawing.
    painter.setPen(QColor(200, 200, 200));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, hint_);
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        middleDragging_ = true;
        middleAt_ = PixelAt(event->position());
        return;
    }
    Forward(onMouseDown, *event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    if (!middleDragging_) return Forward(onMouseMove, *event);
    const QPoint at = PixelAt(event->position()), moved = at - middleAt_;
    // The position moves on even without a handler, so a call gets only the step since the
    // previous move.
    middleAt_ = at;
    if (onMiddleDrag && !moved.isNull()) onMiddleDrag(moved.x(), moved.y());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        middleDragging_ = false;
        return;
    }
    // onClick runs before onMouseUp. A release outside the picture skips onClick but still reaches
    // onMouseUp, so that a drag can end there.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    Forward(onMouseUp, *event);
}

void CanvasView::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kEighthsPerNotch;
    // The division truncates toward zero, so the rest keeps its sign: 200 gives one notch and
    // leaves 80, a further 40 completes the next, and -100 gives none and stays.
    wheelRemainder_ -= notches * kEighthsPerNotch;
    event->accept();
    if (notches == 0 || !onWheel) return;
    const QPoint at = PixelAt(event->position());
    onWheel(at.x(), at.y(), notches);
}
