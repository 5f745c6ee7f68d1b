#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the feature wizard and the windows it opens go on the screen, in frame geometry (title bar and
// borders included) within the screen's available area.
namespace WizardPlacement {

// At the right edge of the area, its right side at `right` (left of the main window's side panel), its
// top at `top` (level with the main window's editor, below its title bar, menus and toolbar), the
// whole frame in the area.
QPoint wizard(const QRect& available, const QSize& frame, int right, int top);

struct Spot {
    QPoint topLeft;
    // False when no place in the area leaves the wizard clear: the window then overlaps it.
    bool clear;
};

// A window the wizard opens goes next to the wizard, so that none of it is under the wizard: left of
// it, else below, above or right of it, as the area allows. A window too large for any of these goes
// to the area's top left corner.
Spot opened(const QRect& available, const QRect& wizard, const QSize& frame);

} // namespace WizardPlacement
