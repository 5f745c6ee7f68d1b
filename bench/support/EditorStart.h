#pragma once

#include <QByteArray>
#include <QtGlobal>

// How every benchmark of the editor's work starts: offscreen unless a platform is chosen.
inline void startAsTheEditor() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
