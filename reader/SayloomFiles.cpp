/*
 * Runs the file menu: it exports the text box's speech to a WAV file, speaks an audio file named
 * in the box, loads and saves text files, and serves the recent-file entries. Each action asks the
 * dialogs service for a path, keeps it in lastFileName as the next dialog's start, and reports
 * failures through the message-box service. The export points the voice at a file stream, speaks
 * with the current SpeakFlags and spins the event loop in waitUntilExported until the voice is
 * done. During that loop, exporting and exportStopped are shared with StopBtn_Click and the word
 * highlighting. textEncoding carries a text file's encoding from opening to saving.
 */
#include "reader/Sayloom.h"

#include "platform/core/TextFile.h"
#include "platform/services/MessageTitles.h"
#include "reader/speech/ReadFailure.h"
#include "reader/speech/SpFileStream.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {
// Each filter is a description and a pattern separated by '|'; the index 2 that goes with it in
// the requests picks the second pair, the wave files, as the text dialog's index 1 for its only
// pair shows that counting starts at one.
const QString kWaveFilter = QStringLiteral("All Files (*.*)|*.*|Wave Files (*.wav)|*.wav");
constexpr int kSaveFlags =
    FileDialogFlag::OverwritePrompt | FileDialogFlag::PathMustExist | FileDialogFlag::NoReadOnlyReturn;
constexpr int kOpenFlags = FileDialogFlag::PathMustExist | FileDialogFlag::FileMustExist;
} // namespace

void Sayloom::reportWriteError(const QString& path) {
    services.messageBox.show(QStringLiteral("无法写入文件：") + path, MsgBox::Critical,
                             MessageTitle::notice());
}

void Sayloom::reportNamedFileNotSpoken() {
    services.messageBox.show(QStringLiteral("无法朗读这个文件。\r\n") + Voice->errorDescription(),
                             MsgBox::Critical, MessageTitle::notice());
}

// The save dialog leaves the overwrite question to its caller.
static bool mayOverwrite(MessageBox& box, const QString& path) {
    // With no file at that path there is nothing to replace, so the caller goes on without a
    // question.
    if (!QFileInfo::exists(path))
        return true;
    // Only an Ok answer allows the write; any other answer makes the caller return without
    // touching the file.
    return box.show(path + QStringLiteral(" 已存在。\r\n要替换它吗？"), MsgBox::OkCancel | MsgBox::Question,
                    MessageTitle::notice()) == MsgBox::Ok;
}

void Sayloom::menuFileSaveToWave_Click() {
    // The dialog leaves its choice in request.fileName, which is read after showSave returns.
    FileDialogRequest request{QStringLiteral("保存为Wave文件"), kWaveFilter, 2, lastFileName, {}, kSaveFlags};
    if (!services.dialogs.showSave(request) || request.fileName.isEmpty())
        return;
    // The path is remembered even when the overwrite is declined or there is no voice, so the next
    // dialog opens on it.
    lastFileName = request.fileName;
    if (!mayOverwrite(services.messageBox, request.fileName) || !Voice)
        return;
    auto stream = std::make_shared<SpFileStream>();
    // The format combo's item data holds the format value each entry was added with, and the
    // stream writes in that format.
    stream->setFormatType(FormatCB->currentData().toInt());
    if (!stream->Open(request.fileName, SpFileStream::SSFMCreateForWrite)) {
        reportWriteError(request.fileName);
        return;
    }
    // Called before setAudioOutputStream, so that set keeps the format just given to the stream.
    Voice->setAllowAudioOutputFormatChangesOnNextSet(false);
    // exporting makes showSpokenWord throttle and lets StopBtn_Click record a stop; exportStopped
    // is cleared so a Stop from an earlier export does not count.
    exporting = true;
    exportStopped = false;
    // Each step runs only when the one before it succeeded, and waitUntilExported returns true, so
    // spoken is false only when setting the stream or Speak failed.
    const bool spoken = Voice->setAudioOutputStream(stream) && Voice->Speak(MainTxtBox->text(), SpeakFlags) &&
                        waitUntilExported();
    // Cleared as soon as speaking ends, so a later Stop is no longer taken as stopping this
    // export.
    exporting = false;
    // Speech goes back to the device also when the export failed; to the default one where none is listed.
    if (!AudioOutputCB->isEnabled())
        Voice->setAudioOutput(std::nullopt);
    AudioOutputCB_Click();
    // Read before Close, so a write error the stream ran into is reported on its own rather than
    // as a failed close.
    const QString failure = stream->failure();
    // Close is tried only for a whole, successful export; a stopped or failed one is handed to
    // discard instead.
    const bool saved = spoken && !exportStopped && failure.isEmpty() && stream->Close();
    if (!saved)
        stream->discard();
    // A stopped export shows no message; if closeAfterExport was set while it ran, the window
    // closes now, and exchange clears the flag so no later export closes it.
    if (exportStopped) {
        if (std::exchange(closeAfterExport, false))
            close();
        return;
    }
    // Reports are checked in order (stream error, then speaking, then closing), so the user sees
    // at most one message.
    if (!failure.isEmpty()) {
        services.messageBox.show(QStringLiteral("声音文件没有保存：") + failure, MsgBox::Critical,
                                 MessageTitle::notice());
        return;
    }
    if (!spoken) {
        // Only a file named in the text box gets a message here; a failure to speak plain text
        // stays silent.
        if (SpeakFlags & SpeakFlag::IsFilename)
            reportNamedFileNotSpoken();
        return;
    }
    if (!saved) {
        reportWriteError(request.fileName);
        return;
    }
    services.messageBox.show(QStringLiteral("WAV文件保存成功!"), MsgBox::Information, MessageTitle::notice());
}

bool Sayloom::waitUntilExported() {
    // The window repaints meanwhile and takes Stop; the rest of its input waits.
    constexpr int kSliceMs = 250;
    // An application-wide filter sends every event through this window's eventFilter while the
    // loop runs, and it is removed afterwards so that filtering ends with the export.
    qApp->installEventFilter(this);
    // WaitUntilDone returns false while speech goes on; each 250 ms slice without an end handles
    // pending events once, so a four-second export loops about sixteen times.
    while (!Voice->WaitUntilDone(kSliceMs))
        QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    return true;
}

void Sayloom::menuFileSpeakWave_Click() {
    FileDialogRequest request{
        QStringLiteral("打开语音文件进行朗读"), kWaveFilter, 2, lastFileName, {}, kOpenFlags};
    if (!services.dialogs.showOpen(request) || request.fileName.isEmpty()) {
        // Cancelling keeps the pause state and shows the buttons as not speaking.
        UpdateSpeakState(false, Paused);
        return;
    }
    lastFileName = request.fileName;
    MainTxtBox->setText(request.fileName);
    // Ticking this box also stops HighlightSpokenRange from selecting parts of the path while the
    // file is spoken.
    chkSpFlagIsFilename->setChecked(true);
    (void)SpeakBtn_Click();
    // The file goes into the recent list whether or not the voice could speak it.
    recent->remember(request.fileName);
}

void Sayloom::menuFileOpenText_Click() {
    FileDialogRequest request{QStringLiteral("打开文件"),
                              QStringLiteral("All Files (*.*)|*.*|Text, XML Files (*.txt;*.xml)|*.txt;*.xml"),
                              2,
                              lastFileName,
                              GetDirectory(),
                              kOpenFlags};
    if (!services.dialogs.showOpen(request) || request.fileName.isEmpty())
        return;
    lastFileName = request.fileName;
    // A failed read was already reported by openTextFile, and the file is not added to the recent
    // list.
    if (!openTextFile(request.fileName))
        return;
    recent->remember(request.fileName);
}

bool Sayloom::openTextFile(const QString& path) {
    // Read whole before the text box changes: a failed read leaves the text as it was.
    TextFile::ReadFault fault{};
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, &fault);
    if (!bytes) {
        services.messageBox.show(ReadFailure::message(path, fault), MsgBox::Critical, MessageTitle::notice());
        return false;
    }
    // The encoding detected from the bytes is stored so that saving writes the text back the same
    // way.
    TextEncoding::Decoded decoded = TextEncoding::decode(*bytes);
    textEncoding = decoded.encoding;
    MainTxtBox->setText(std::move(decoded.text));
    return true;
}

void Sayloom::mnusavetotxt_Click() {
    FileDialogRequest request{QStringLiteral("保存为文本文件"),
                              QStringLiteral("文本文件 Files (*.txt)|*.txt"),
                              1,
                              lastFileName,
                              {},
                              kSaveFlags};
    if (!services.dialogs.showSave(request) || request.fileName.isEmpty())
        return;
    lastFileName = request.fileName;
    if (!mayOverwrite(services.messageBox, request.fileName))
        return;
    // A line break is added after the text on every save, and the text is encoded in textEncoding,
    // which stays Ansi until a file has been opened.
    if (!TextFile::writeBytes(
            request.fileName,
            TextEncoding::encode(MainTxtBox->text() + QStringLiteral("\r\n"), textEncoding))) {
        reportWriteError(request.fileName);
        return;
    }
    services.messageBox.show(QStringLiteral("已保存好了！\r\n") + request.fileName, MsgBox::Information,
                             MessageTitle::notice());
}

// An unused entry gives an empty path and is ignored; UpdateRecentFiles runs after the open
// whether it succeeded or not.
void Sayloom::mlastfile_Click(int index) {
    const QString path = recent->pathOf(index);
    if (path.isEmpty())
        return;
    OpenRecentFile(path);
    recent->UpdateRecentFiles(index);
}

void Sayloom::mnuclearfile_Click() {
    recent->ClearRecentFiles();
}

void Sayloom::OpenRecentFile(const QString& path) {
    // Only a missing file is reported here; read errors are reported inside openTextFile.
    if (!QFileInfo::exists(path)) {
        services.messageBox.show(QStringLiteral("要打开的文件：") + path +
                                     QStringLiteral(" 没找到！可能已移位或已删除"),
                                 MsgBox::Critical, MessageTitle::notice());
        return;
    }
    (void)openTextFile(path);
}

QString Sayloom::GetDirectory() const {
    // There is no speech SDK samples folder on this platform.
    return {};
}
