#include "platform/services/CommonDialog.h"

#include "platform/services/BgrColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

#include <climits>

#include <unistd.h>

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& raw = parts[i + 1];
        const QString spaced = QString(raw).replace(u';', u' ');
        QString name = parts[i].trimmed();
        for (const QString& shown : {QStringLiteral("(") + raw + u')', QStringLiteral("(") + spaced + u')'}) {
            if (name.endsWith(shown)) {
                name = name.chopped(shown.size()).trimmed();
                break;
            }
        }
        out.append(name + QStringLiteral(" (") + spaced + u')');
    }
    return out;
}

namespace {

// Qt's own file dialog reads a typed name holding double quotes as a list of quoted names and keeps
// the first ("a "b" c" gives "b"). In a save dialog, what was typed is taken as one name instead. No
// Q_OBJECT here: with it, Qt would not offer the platform's native dialog, which returns one path.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The typed name as a path, when a save dialog was accepted with one.
    QString typedPath;

    void accept() override {
        typedPath.clear();
        // The name box is there only while Qt's own dialog is in use.
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QString name = edit && acceptMode() == AcceptSave ? edit->text() : QString();
        if (name.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        if (name == u'~' || name.startsWith(u"~/"))
            name.replace(0, 1, QDir::homePath());
        const QString path = QDir::cleanPath(directory().absoluteFilePath(name));
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            edit->clear();
            return;
        }
        typedPath = path;
        QDialog::accept();
    }
};

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The first of these folders that exists: the request's own, the folder of the file name it proposes,
// the last folder used, the user's documents folder; else the home folder.
QString startFolder(const FileDialogRequest& request, const QString& lastFolder) {
    const QString proposed =
        QDir::isAbsolutePath(request.fileName) ? QFileInfo(request.fileName).absolutePath() : QString();
    for (const QString& folder : {request.initialDir, proposed, lastFolder,
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        if (isFolder(folder))
            return folder;
    }
    return QDir::homePath();
}

// The path with the extension of the chosen filter entry (from 1) when its file name has none:
// "课文" with "富文本(*.rtf)|*.rtf" becomes "课文.rtf". An entry of wildcards only ("*.*") adds none.
QString withFilterExtension(const QString& path, const QString& filter, int filterIndex) {
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    const QString patterns = filter.split(u'|').value(2 * (filterIndex - 1) + 1);
    const QString first = patterns.section(u';', 0, 0).trimmed();
    if (!first.startsWith(u"*.") || first.size() < 3)
        return path;
    const QString extension = first.mid(1);
    for (const QChar wildcard : {u'*', u'?', u'['}) {
        if (extension.contains(wildcard))
            return path;
    }
    return path + extension;
}

} // namespace

QString fileDialogRefusal(const QString& path, int flags) {
    const QFileInfo info(path);
    if ((flags & FileDialogFlag::PathMustExist) && !info.dir().exists())
        return QStringLiteral("路径不存在：") + QDir::toNativeSeparators(info.absolutePath());
    if ((flags & FileDialogFlag::FileMustExist) && !info.exists())
        return QStringLiteral("文件不存在：") + QDir::toNativeSeparators(path);
    // Without write permission for its owner the file counts as read-only, even to a user who may write it.
    if ((flags & FileDialogFlag::NoReadOnlyReturn) && info.exists() &&
        (!info.isWritable() || !info.permission(QFile::WriteOwner)))
        return QStringLiteral("文件是只读的：") + QDir::toNativeSeparators(path);
    const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const long maxBytes = limit > 0 ? limit : NAME_MAX;
    if (QFile::encodeName(info.fileName()).size() > maxBytes)
        return QStringLiteral("文件名太长：") + info.fileName() +
               QStringLiteral("\r\n这里的文件名最多 %1 个字节（一个汉字占 3 个字节）。").arg(maxBytes);
    return {};
}

bool QtCommonDialog::runFileDialog(FileDialogRequest& request, bool saving) {
    FileDialog dialog(QApplication::activeWindow(), request.title, startFolder(request, lastFolder));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(1, request.filterIndex, int(filters.size())) - 1));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(QFileInfo(request.fileName).fileName());
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        QString chosen = dialog.typedPath.isEmpty() ? dialog.selectedFiles().value(0) : dialog.typedPath;
        if (chosen.isEmpty())
            return false;
        const int filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        if (saving)
            chosen = withFilterExtension(chosen, request.filter, filterIndex);
        if (const QString refusal = fileDialogRefusal(chosen, request.flags); !refusal.isEmpty()) {
            QMessageBox::warning(&dialog, request.title, refusal);
            continue;
        }
        request.fileName = chosen;
        request.filterIndex = filterIndex;
        lastFolder = QFileInfo(chosen).absolutePath();
        return true;
    }
}

bool QtCommonDialog::showOpen(FileDialogRequest& request) {
    return runFileDialog(request, false);
}

bool QtCommonDialog::showSave(FileDialogRequest& request) {
    return runFileDialog(request, true);
}

bool QtCommonDialog::showFont(const QString& title, FontChoice& font) {
    QFont initial(font.name);
    if (font.size > 0)
        initial.setPointSizeF(font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    initial.setUnderline(font.underline);
    initial.setStrikeOut(font.strikethru);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), title);
    if (!ok)
        return false;
    font.name = chosen.family();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikethru = chosen.strikeOut();
    return true;
}

bool QtCommonDialog::showColor(const QString& title, int& color) {
    const QColor chosen = QColorDialog::getColor(bgrToQColor(color), QApplication::activeWindow(), title);
    if (!chosen.isValid())
        return false;
    color = qColorToBgr(chosen);
    return true;
}
