#include "tools/services/Skin.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

bool Skin::LoadSkin(const QString& path) {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return false;
    QString sheet = QString::fromUtf8(*bytes);
    // Qt reads the pictures a sheet names when it paints; a pipe or a device there would stop the window
    // for good. Paths are taken as Qt takes them, from the working folder.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*["']?([^"')]*)["']?\s*\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QFileInfo picture(it.next().captured(1).trimmed());
        if (picture.exists() && !picture.isFile())
            return false;
    }
    styleSheet = std::move(sheet);
    return true;
}

void Skin::ApplySkin(QWidget& window) const {
    window.setStyleSheet(styleSheet);
}

void loadToolWindowSkin(Skin& skin, QWidget& window) {
    const QString path = ProgramFolder::file(QStringLiteral("green.skn"));
    if (!QFileInfo(path).isFile() || !skin.LoadSkin(path))
        return;
    skin.ApplySkin(window);
}
