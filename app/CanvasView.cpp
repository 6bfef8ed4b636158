/*
 * Paints a borrowed canvas bitmap unscaled and hands mouse positions to whichever callbacks are
 * set. The canvas is held by reference, so it must outlive the widget, and its size is read once,
 * at construction. Painting asks the hint's predicate anew each time, so a change in its answer
 * shows only after the next repaint.
 */
#include "CanvasView.h"

#include <QMouseEvent>
#include <QPainter>

#include "projection/Canvas.h"

namespace {

void Forward(const std::function<void(int, int)>& handler, const QMouseEvent& event) {
    if (!handler) return;
    const QPointF at = event.position();
    handler(static_cast<int>(at.x()), static_cast<int>(at.y()));
}

}  // namespace

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setFixedSize(canvas.width(), canvas.height());
    // Qt then skips erasing the background, which would be wasted: the bitmap covers the whole
    // fixed-size widget.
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

void CanvasView::mousePressEvent(QMouseEvent* event) { Forward(onMouseDown, *event); }

void CanvasView::mouseMoveEvent(QMouseEvent* event) { Forward(onMouseMove, *event); }

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    // A click runs onClick before onMouseUp; a release outside the picture, or of another button,
    // gives onMouseUp alone.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    Forward(onMouseUp, *event);
}
