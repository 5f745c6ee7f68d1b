#pragma once

#include <QDialog>

// How the openers show a tool window that has no owner.
namespace ToolWindowShow {

// Shows the window modelessly and brings it to the front.
inline void modeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Shows the window modally; one already open modelessly (it may be running) is brought to the front
// instead of being shown a second time.
inline void modal(QDialog& window) {
    if (window.isVisible())
        modeless(window);
    else
        window.exec();
}

} // namespace ToolWindowShow
