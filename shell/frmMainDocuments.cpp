// Document files: open, save, save as, the hand-over to the word processor, help, the version check.
#include "shell/frmMain.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/services/MessageTitles.h"
#include "shell/EditorFont.h"
#include "shell/ProductTitle.h"
#include "shell/VersionCheck.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>

namespace {

QString unreadableMessage(const QString& path, TextFile::ReadFault fault) {
    switch (fault) {
    case TextFile::ReadFault::NotAFile:
        return QStringLiteral("无法打开：") + path +
               QStringLiteral("\r\n它不是普通文件（是文件夹、设备或管道）。");
    // The limit is shown in whole megabytes with integer division, so a limit of 3,670,016 bytes
    // reads as 3.
    case TextFile::ReadFault::TooLarge:
        return QStringLiteral("文件太大，无法打开：") + path + QStringLiteral("\r\n只能打开不超过 ") +
               QString::number(TextFile::kMaxReadBytes / (1024 * 1024)) + QStringLiteral(" MB 的文件。");
    // A file that cannot be opened or read falls through to the plain message after the switch.
    case TextFile::ReadFault::CannotOpen:
    case TextFile::ReadFault::ReadFailed:
        break;
    }
    return QStringLiteral("无法打开文件：") + path;
}

// The folder the open and save dialogs start in: the current document's, when there is one.
QString documentFolder(const QString& documentPath) {
    // An empty path gives a null folder, which leaves the start folder to the dialog service.
    return documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath();
}

} // namespace

bool frmMain::loadIntoEditor(const QString& path) {
    // The file is read whole before the editor changes, so a failed read leaves the document as it was.
    TextFile::ReadFault fault{};
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, &fault);
    if (!bytes) {
        services.messageBox.show(unreadableMessage(path, fault), MsgBox::OkOnly | MsgBox::Critical,
                                 MessageTitle::notice());
        return false;
    }
    // An RTF file replaces the whole content with its own formatting; any other file comes in as
    // plain text in the typing font set up here.
    const bool rtf = RtfReader::isRtf(*bytes);
    // The format is chosen from the bytes, not from the file's extension; the setup callback is
    // passed only for plain text.
    const bool loaded = rtf ? Rich1->loadBytes(*bytes, RichTextBox::FileFormat::Rtf)
                            : Rich1->loadBytes(*bytes, RichTextBox::FileFormat::Text, [this] {
                                  Rich1->setText(QString());
                                  Rich1->setSelFontName(EditorFont::family());
                                  Rich1->setSelColor(0);
                                  Rich1->setSelText(QStringLiteral(" "));
                              });
    // A false from loadBytes comes after the read itself succeeded, and is reported as a document
    // too long for the editor to lay out.
    if (loaded)
        return true;
    services.messageBox.show(QStringLiteral("文档太长，无法打开：") + path +
                                 QStringLiteral("\r\n它的行数和字号合起来超出了编辑框能排版的长度。"),
                             MsgBox::OkOnly | MsgBox::Critical, MessageTitle::notice());
    return false;
}

void frmMain::showDocumentPath(const QString& path) {
    // The label holds the current document path; the save commands and the dialogs' start folder
    // read it back, so an empty label means the document has no file yet.
    lblfile->setText(path);
    setWindowTitle(path + QStringLiteral("    ") + productTitle());
}

bool frmMain::saveDocument(const QString& path) {
    // Saving always writes RTF, whatever extension the path has.
    if (Rich1->saveFile(path, RichTextBox::FileFormat::Rtf))
        return true;
    services.messageBox.show(QStringLiteral("无法保存文件：") + path +
                                 QStringLiteral("\r\n原有的文件没有改动。"),
                             MsgBox::OkOnly | MsgBox::Critical, MessageTitle::notice());
    return false;
}

void frmMain::reloadSaved(const QString& path) {
    // The selection offsets are taken before the reload replaces the content, and are put back
    // only when the reload succeeds.
    const int start = Rich1->selStart();
    const int length = Rich1->selLength();
    if (!Rich1->loadFile(path, RichTextBox::FileFormat::Rtf))
        return;
    Rich1->setSelStart(start);
    Rich1->setSelLength(length);
}

void frmMain::mnuFileopen_Click() {
    FileDialogRequest request;
    request.filter = QStringLiteral("纯文本(*.txt)|*.txt|全部(*.*)|*.*");
    request.title = QStringLiteral("打开文件|Phonexa");
    request.initialDir = documentFolder(lblfile->text());
    if (!services.dialogs.showOpen(request) || request.fileName.isEmpty())
        return;
    const QString path = request.fileName;
    // The path is remembered in the recent list only after a load that succeeded.
    if (!loadIntoEditor(path))
        return;
    showDocumentPath(path);
    recentFiles().remember(path);
}

void frmMain::OpenFileInEditor(const QString& path) {
    if (!QFileInfo::exists(path)) {
        services.messageBox.show(QStringLiteral("要打开的文件：") + path + QStringLiteral(" 不存在！"),
                                 MsgBox::OkOnly | MsgBox::Critical, MessageTitle::notice());
        return;
    }
    // Unlike the open command, this method does not add the file to the recent list.
    if (!loadIntoEditor(path))
        return;
    showDocumentPath(path);
}

void frmMain::mlastfile_Click(int index) {
    const QString path = recentFiles().pathOf(index);
    if (path.isEmpty())
        return;
    OpenFileInEditor(path);
    // The recent list is updated after the open attempt, whether or not the file loaded.
    recentFiles().UpdateRecentFiles(index);
}

void frmMain::mnuFileSave_Click() {
    if (lblfile->text().isEmpty()) {
        // With no current path the save goes through the save-as dialog; the title is set from the
        // label whatever that dialog returned, and Save is disabled only after a successful save.
        const bool saved = saveAs();
        setWindowTitle(lblfile->text() + QStringLiteral("    ") + productTitle());
        if (saved)
            mnuFileSave->setEnabled(false);
        return;
    }
    const QString path = lblfile->text();
    if (!saveDocument(path))
        return;
    // The document is reloaded from the file it was just saved to, keeping the selection.
    reloadSaved(path);
    mnuFileSave->setEnabled(false);
}

void frmMain::mnuFileSaveAs_Click() {
    saveAs();
}

bool frmMain::saveAs() {
    FileDialogRequest request;
    request.filter = QStringLiteral("富文本(*.rtf)|*.rtf|");
    request.title = QStringLiteral("保存文件(富文本才能保存格式)");
    request.initialDir = documentFolder(lblfile->text());
    if (!services.dialogs.showSave(request) || request.fileName.isEmpty())
        return false;
    const QString path = request.fileName;
    // Declining the overwrite goes through the plain save command: with no current path that
    // reopens this dialog, otherwise the document is saved to its current path; false is returned
    // in either case.
    if (QFileInfo::exists(path)) {
        const int answer =
            services.messageBox.show(QStringLiteral("文件名已经存在，将覆盖原文件！您确定要覆盖它吗？"),
                                     MsgBox::OkCancel | MsgBox::Question, MessageTitle::notice());
        if (answer != MsgBox::Ok) {
            mnuFileSave_Click();
            return false;
        }
    }
    if (!saveDocument(path))
        return false;
    showDocumentPath(path);
    reloadSaved(path);
    return true;
}

void frmMain::mnuintoword_Click() {
    // A name no earlier hand-over holds, so a copy still open in the word processor is not replaced.
    QString path;
    // Random names from tmp0.rtf to tmp99999.rtf are tried until one does not exist; the loop runs
    // at least once because the path starts empty, and after 100 taken names the last one is used.
    for (int attempt = 0; attempt < 100 && (path.isEmpty() || QFileInfo::exists(path)); ++attempt)
        path = ProgramFolder::writePath(QStringLiteral("tmp") +
                                        QString::number(QRandomGenerator::global()->bounded(100000)) +
                                        QStringLiteral(".rtf"));
    if (!Rich1->saveFile(path, RichTextBox::FileFormat::Rtf)) {
        services.messageBox.show(QStringLiteral("无法写入交给文字处理软件打开的文档副本：") + path,
                                 MsgBox::OkOnly | MsgBox::Critical, MessageTitle::notice());
        return;
    }
    // The copy is written before it is handed over, so a failed write opens nothing.
    handOver.open(path);
}

void frmMain::mnuHelpSearchForHelpOn_Click() {
    handOver.open(ProgramFolder::file(QStringLiteral("help.doc")));
}

void frmMain::update_Click() {
    // The check runs on a temporary built from the services and the update server file.
    VersionCheck(services, updateServerFile).run();
}
