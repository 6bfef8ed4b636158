/*
 * Turns mouse, wheel and key events into changes of one view transform or into input for the
 * session's commands, then asks for a repaint. A left press goes to whoever waits for it; only a
 * selection prompt starts a drag, which the release turns into a window selection. The picks kept
 * here serve the highlight alone and are dropped at the first paint that finds no selection
 * prompt.
 */
#include "DrawingView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "cadsim/WindowSelection.h"

DrawingView::DrawingView(CadSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(480, 320);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDrawingBackground);
    setPalette(palette);
    setAutoFillBackground(true);
}

void DrawingView::FitToWindow() {
    auto fitted = FitDrawing(session_.Cad().drawing, size());
    if (!fitted) return;
    view_ = *fitted;
    fitted_ = true;
    update();
}

void DrawingView::paintEvent(QPaintEvent*) {
    if (session_.Commands().Wants() != UserInput::Selection) picking_.clear();
    QPainter painter(this);
    PaintDrawing(painter, session_.Cad().drawing, view_, picking_);
    DrawRubberBand(painter);
}

void DrawingView::DrawRubberBand(QPainter& painter) {
    if (!dragging_) return;
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(QColor(60, 90, 200, 60));
    painter.drawRect(QRectF(dragStart_, dragNow_).normalized());
}

void DrawingView::resizeEvent(QResizeEvent*) {
    // Until one fit has succeeded each resize tries again; after that a resize leaves the user's
    // zoom and pan alone.
    if (!fitted_) FitToWindow();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        dragStart_ = event->position();
    } else if (event->button() == Qt::RightButton) {
        session_.Commands().UserEnter();
        update();
    } else if (event->button() == Qt::LeftButton) {
        // A caller waiting in pointPicked goes before a command's own prompt, so one click never
        // answers both.
        if (pointPicked) {
            pointPicked(view_.ToWorld(event->position()));
        } else if (session_.Commands().Wants() == UserInput::Point) {
            session_.Commands().UserPoint(view_.ToWorld(event->position()));
        } else if (session_.Commands().Wants() == UserInput::Selection) {
            dragging_ = true;
            dragStart_ = dragNow_ = event->position();
        }
        update();
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        view_.origin += event->position() - dragStart_;
        dragStart_ = event->position();
        update();
    } else if (dragging_) {
        dragNow_ = event->position();
        update();
    }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) panning_ = false;
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    SelectByWindow(dragStart_, event->position());
    update();
}

void DrawingView::SelectByWindow(const QPointF& from, const QPointF& to) {
    SimPoint a = view_.ToWorld(from), b = view_.ToWorld(to);
    SelectionSet picked = SelectInsideWindow(session_.Cad().drawing, {a.x, a.y, b.x, b.y});
    // The command gets just the new picks; the merged set is for painting, so that earlier windows
    // of the same selection stay highlighted.
    picking_ = MergeSelections(picking_, picked);
    session_.Commands().UserPicks(picked);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    double factor = std::pow(1.2, event->angleDelta().y() / 120.0);
    QPointF at = event->position();
    // Keeps the world point under the cursor in place. With the origin at 100, the cursor at 300
    // and a factor of 1.2, the origin moves to 60; the point that lay 200 pixels from it now lies
    // 240 away, again at 300.
    view_.origin = at + (view_.origin - at) * factor;
    view_.scale *= factor;
    update();
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        session_.Escape();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        session_.Commands().UserEnter();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}
