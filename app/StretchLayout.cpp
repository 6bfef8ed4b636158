#include "StretchLayout.h"

#include <QWidget>

namespace {

QRect StretchedPlace(const QRect& designed, const Stretch& stretch, QSize growth) {
    const int dx = stretch.moveRight ? growth.width() : 0, dy = stretch.moveDown ? growth.height() : 0;
    const int dw = stretch.widen ? growth.width() : 0, dh = stretch.heighten ? growth.height() : 0;
    return {designed.x() + dx, designed.y() + dy, designed.width() + dw, designed.height() + dh};
}

}  // namespace

void StretchLayout::Add(QWidget* control, Stretch stretch) {
    entries_.push_back({control, control->geometry(), stretch});
}

void StretchLayout::Arrange(QSize growth) const {
    for (const Entry& entry : entries_) {
        const QRect place = StretchedPlace(entry.designed, entry.stretch, growth);
        // A control that grows may have been given a fixed size (the pictures): it gets the new one.
        if (entry.stretch.widen || entry.stretch.heighten) entry.control->setFixedSize(place.size());
        entry.control->setGeometry(place);
    }
}
