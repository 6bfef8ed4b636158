#pragma once
// The drawing on screen: fitted to the widget, zoomed with the wheel about the cursor and
// panned with the middle button. At a selection prompt a left drag selects by window, and
// Enter or a right click ends the selection; at a point prompt a left click picks the point.
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "cadsim/CadSession.h"
#include "DrawingPainter.h"

class DrawingView : public QWidget {
    Q_OBJECT
public:
    DrawingView(CadSession& session, QWidget* parent = nullptr);

    // A click picks a point for whoever asked (GetPoint); null when nobody waits for one.
    std::function<void(const SimPoint&)> pointPicked;

    void FitToWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawRubberBand(QPainter& painter);
    void SelectByWindow(const QPointF& from, const QPointF& to);

    CadSession& session_;
    ViewTransform view_;
    bool fitted_ = false;
    QPointF dragStart_, dragNow_;
    bool dragging_ = false;
    bool panning_ = false;
    SelectionSet picking_;  // picked in the selection that runs now
};
