#include "DrawingView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "EntityFigure.h"
#include "WindowSelection.h"

namespace {

// The first colours of the CAD palette; the rest show grey. Colour 7 is white on black.
QColor PaletteColour(int number) {
    static const QColor colours[] = {Qt::white, Qt::red,  Qt::yellow,   Qt::green,        Qt::cyan,
                                     Qt::blue,  Qt::magenta, Qt::white, QColor(128, 128, 128), QColor(192, 192, 192)};
    number = std::abs(number);
    return number >= 1 && number <= 9 ? colours[number] : QColor(160, 160, 160);
}

QColor EntityColour(const SimDrawing& drawing, const SimEntity& entity) {
    if (entity.color != 256 && entity.color != 0) return PaletteColour(entity.color);
    const SimLayer* layer = FindLayer(drawing, entity.layer);
    return PaletteColour(layer ? layer->color : 7);
}

}  // namespace

DrawingView::DrawingView(CadSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(480, 320);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void DrawingView::FitToWindow() {
    Extents all = DrawingExtents(session_.Cad().drawing);
    if (all.empty || width() < 10 || height() < 10) return;
    double w = std::max(all.maxX - all.minX, 1.0), h = std::max(all.maxY - all.minY, 1.0);
    scale_ = 0.9 * std::min(width() / w, height() / h);
    double cx = (all.minX + all.maxX) / 2, cy = (all.minY + all.maxY) / 2;
    origin_ = QPointF(width() / 2.0 - cx * scale_, height() / 2.0 + cy * scale_);
    fitted_ = true;
    update();
}

QPointF DrawingView::ToScreen(const SimPoint& p) const { return {origin_.x() + p.x * scale_, origin_.y() - p.y * scale_}; }

SimPoint DrawingView::ToWorld(const QPointF& p) const {
    return {(p.x() - origin_.x()) / scale_, (origin_.y() - p.y()) / scale_, 0};
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEntities(painter);
    DrawRubberBand(painter);
}

void DrawingView::DrawEntities(QPainter& painter) {
    const SimDrawing& drawing = session_.Cad().drawing;
    if (session_.Commands().Wants() != UserInput::Selection) picking_.clear();
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        const SimEntity& entity = drawing.entities[i];
        if (entity.paperSpace) continue;
        bool picked = std::binary_search(picking_.begin(), picking_.end(), i);
        QPen pen(EntityColour(drawing, entity), picked ? 2 : 1, picked ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        EntityFigure figure = FigureOf(drawing, entity);
        for (const auto& stroke : figure.strokes) {
            QPolygonF line;
            for (const SimPoint& p : stroke) line << ToScreen(p);
            painter.drawPolyline(line);
        }
        for (const WorldText& text : figure.texts) {
            double pixels = text.height * scale_;
            if (pixels < 2) continue;
            QFont font("IPAGothic");
            font.setPixelSize(std::max(1, static_cast<int>(pixels)));
            painter.setFont(font);
            painter.save();
            painter.translate(ToScreen(text.position));
            painter.rotate(-text.rotationDeg);
            painter.scale(text.widthFactor, 1);
            painter.drawText(QPointF(0, 0), QString::fromStdString(text.text));
            painter.restore();
        }
    }
}

void DrawingView::DrawRubberBand(QPainter& painter) {
    if (!dragging_) return;
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(QColor(60, 90, 200, 60));
    painter.drawRect(QRectF(dragStart_, dragNow_).normalized());
}

void DrawingView::resizeEvent(QResizeEvent*) {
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
        if (pointPicked) {
            pointPicked(ToWorld(event->position()));
        } else if (session_.Commands().Wants() == UserInput::Point) {
            session_.Commands().UserPoint(ToWorld(event->position()));
        } else if (session_.Commands().Wants() == UserInput::Selection) {
            dragging_ = true;
            dragStart_ = dragNow_ = event->position();
        }
        update();
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        origin_ += event->position() - dragStart_;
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
    SimPoint a = ToWorld(from), b = ToWorld(to);
    SelectionSet picked = SelectInsideWindow(session_.Cad().drawing, {a.x, a.y, b.x, b.y});
    picking_ = MergeSelections(picking_, picked);
    session_.Commands().UserPicks(picked);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    double factor = std::pow(1.2, event->angleDelta().y() / 120.0);
    QPointF at = event->position();
    origin_ = at + (origin_ - at) * factor;
    scale_ *= factor;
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
