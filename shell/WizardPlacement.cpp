/*
 * Clamps frames into the screen's available area and tries four spots around the wizard in a fixed
 * order.
 */
#include "shell/WizardPlacement.h"

#include <algorithm>
#include <array>

namespace {

// The nearest coordinate at which a length starting there lies within [low, high]; low when it is
// longer than the range.
int within(int value, int length, int low, int high) {
    // QRect's right and bottom are inclusive, hence high + 1: with low 0, high 1919, length 300
    // and value 1800 the result is min(1800, 1620) = 1620.
    return std::max(low, std::min(value, high + 1 - length));
}

} // namespace

namespace WizardPlacement {

QPoint wizard(const QRect& available, const QSize& frame, int right, int top) {
    // The frame ends one pixel left of right; both axes are then clamped into the area.
    const int left = right - frame.width();
    return {within(left, frame.width(), available.left(), available.right()),
            within(top, frame.height(), available.top(), available.bottom())};
}

Spot opened(const QRect& available, const QRect& wizard, const QSize& frame) {
    const int alignedTop = within(wizard.top(), frame.height(), available.top(), available.bottom());
    const int alignedRight =
        within(wizard.right() + 1 - frame.width(), frame.width(), available.left(), available.right());
    const std::array<QPoint, 4> candidates = {
        QPoint(wizard.left() - frame.width(), alignedTop),
        QPoint(alignedRight, wizard.bottom() + 1),
        QPoint(alignedRight, wizard.top() - frame.height()),
        QPoint(wizard.right() + 1, alignedTop),
    };
    // The first candidate wholly inside the area and not overlapping the wizard wins; the aligned
    // coordinates keep tops or right edges level with the wizard's.
    for (const QPoint& p : candidates) {
        const QRect spot(p, frame);
        if (available.contains(spot) && !spot.intersects(wizard))
            return {p, true};
    }
    return {QPoint(available.left(), available.top()), false};
}

} // namespace WizardPlacement
