/*
 * Carries out the remaining annotation layouts and the annotation of a single selected word. The
 * selection commands check the selection, then insert one word's transcription in one of three
 * notations. cmdself_Click appends transcriptions after the text, and exportToWord sends the text
 * to a word processor. interlinear writes the document as plain text to a work file, reads it back
 * as lines, transcribes each line into List31 through a shared lineRun, and then rebuilds the
 * editor. Each whole-document layout expects the window locked and the progress window loaded
 * beforehand, and releases both itself.
 */
#include "annotation/AppendedLayout.h"
#include "annotation/HtmlPage.h"
#include "annotation/InlineLayout.h"
#include "annotation/InterlinearLayout.h"
#include "annotation/Lookup.h"
#include "annotation/PhoneticFont.h"
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "annotation/SelectedWord.h"
#include "annotation/WordExport.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageTitles.h"
#include "platform/word/WordApplication.h"
#include "shell/ForeColor.h"
#include "shell/Frmjincheng.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QLabel>
#include <QMenu>

namespace {
const QString kTooLarge = QStringLiteral("当前标注文档太大，建议分成更多小文档继续处理！");
} // namespace

// The progress window is unloaded and the lock released before the message is shown.
void frmMain::refuseTooLarge() {
    progressWindow().unload();
    unlockAfterRun();
    services.messageBox.show(kTooLarge, MsgBox::Information, MessageTitle::notice());
}

bool frmMain::annotateSelection(void (frmMain::*command)()) {
    // The command runs only when SelectedWord::check returns an empty prompt; the menu handlers
    // below ignore the result.
    const SelectedWord::Refusal refusal = SelectedWord::check(Rich1->selText());
    if (!refusal.prompt.isEmpty()) {
        services.messageBox.show(refusal.prompt, refusal.style, MessageTitle::notice());
        return false;
    }
    (this->*command)();
    return true;
}

void frmMain::mnuzhineng_Click() {
    annotateSelection(&frmMain::cmd1_Click);
}
void frmMain::mnuzhineng2_Click() {
    annotateSelection(&frmMain::cmd11_Click);
}
void frmMain::mnuzhineng3_Click() {
    annotateSelection(&frmMain::cmd111_Click);
}

void frmMain::annotateSelectedWord(QString (*notation)(const QString&)) {
    const QString sel = Rich1->selText();
    // The annotation text is computed from the selection before the document changes; the phonetic
    // font, Label5's colour and the phonetic size are set between the two insertions, before the
    // annotation is inserted.
    const QString text = SelectedWord::annotation(sel, Listword, notation);
    Rich1->setSelText(sel);
    Rich1->setSelFontName(PhoneticFont::family());
    Rich1->setSelColor(foreColor(Label5));
    Rich1->setSelFontSize(Module1::phoneticFontSize);
    Rich1->setSelText(text);
}

void frmMain::cmd1_Click() {
    annotateSelectedWord(&Module1::ToOldNotation);
}
void frmMain::cmd11_Click() {
    annotateSelectedWord(&Module1::ToNewNotation);
}
void frmMain::cmd111_Click() {
    annotateSelectedWord(&Module1::ToAmericanNotation);
}

void frmMain::cmdself_Click() {
    List4.clear();
    List5.clear();
    const QString scanned = Recognition::scannedText(Rich1->text());
    // Same order as the inline layout but with the appended scan variants, and only List4 is used
    // by the layout and its page.
    if (Recognition::tooManyWords(scanned, ScanVariants::Appended())) {
        refuseTooLarge();
        return;
    }
    ProgressReporter progress(progressWindow());
    EventYield events = services.yields.forRun();
    Recognition::run(scanned, ScanVariants::Appended(), Listword, List4, List5, progress, events);
    const InlineStyle style = InlineStyle::fromSettings(foreColor(Label5));
    AppendedLayout::append(*Rich1, List4, style, progress, events);
    if (Module1::useLucidaFont && !quitting)
        (void)HtmlPage::writeAndOpen(HtmlPage::header(Module1::phoneticFontSize, Module1::phoneticFontSize),
                                     AppendedLayout::pageBody(scanned, List4, style),
                                     QStringLiteral("</span></body></html>"), handOver);
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    progress.show(QStringLiteral("完成：100%"));
    progressWindow().unload();
    List4.clear();
    List5.clear();
    unlockAfterRun();
}

bool frmMain::fenduan1() {
    const QString path = ProgramFolder::writePath(QStringLiteral("putcenter.txt"));
    // The document is written as plain text and read back as lines; false comes only when writing
    // or reading fails.
    if (!Rich1->saveFile(path, RichTextBox::FileFormat::Text))
        return false;
    const auto lines = TextFile::readAnsiLines(path);
    if (!lines)
        return false;
    for (const QString& line : *lines) {
        // Only the first paragraph over 1000 UTF-16 units is reported, and it does not make the
        // method fail.
        if (line.size() > 1000) {
            services.messageBox.show(QStringLiteral("有段落的长度超过1000个字符,请用回车符拆分为更小段落！"));
            break;
        }
    }
    return true;
}

void frmMain::putout1(const QString& line) {
    // The run is created when missing, so a call outside interlinear still has a lookup, progress
    // and event yield.
    if (!lineRun)
        lineRun =
            std::make_unique<InterlinearLayout::Run>(Listword, progressWindow(), services.yields.forRun());
    // One line is appended per call, so calling this in List3's order keeps List31 aligned with
    // List3 by index.
    List31.append(
        InterlinearLayout::transcriptionLine(line, lineRun->lookup, lineRun->progress, lineRun->events));
    lineRun->progress.finish();
}

void frmMain::interlinear(bool up) {
    List3.clear();
    List31.clear();
    const QString path = ProgramFolder::writePath(QStringLiteral("putcenter.txt"));
    // An old work file must never stand in for the document.
    const bool written = fenduan1();
    // fenduan1 has already read the file once; it is read again here only when that succeeded.
    const auto saved = written ? TextFile::readAnsiLines(path) : std::nullopt;
    if (!saved) {
        progressWindow().unload();
        unlockAfterRun();
        services.messageBox.show(QStringLiteral("无法写入或读回工作文件“") + QDir::toNativeSeparators(path) +
                                     QStringLiteral("”，文档没有改动。"),
                                 MsgBox::Critical, MessageTitle::notice());
        return;
    }
    bool tooMany = false;
    List3 = InterlinearLayout::textLines(*saved, tooMany);
    // The warning does not stop the run: the lines textLines returned are still processed.
    if (tooMany)
        services.messageBox.show(QStringLiteral("当前文档太大，建议分成更多小文档继续处理！"),
                                 MsgBox::Information, MessageTitle::notice());
    // One run serves every line; it is released after the loop so a later putout1 call starts a
    // fresh one.
    lineRun = std::make_unique<InterlinearLayout::Run>(Listword, progressWindow(), services.yields.forRun());
    const QString count = QString::number(List3.size());
    for (qsizetype k = 0; k < List3.size() && !quitting; ++k) {
        progressWindow().Label1->setText(QString::number(k + 1) + u'/' + count +
                                         QStringLiteral("行;请耐心等待...."));
        putout1(List3[k]);
    }
    lineRun.reset();
    // A quit during the loop releases the window without rebuilding, so the document keeps its
    // text.
    if (quitting) {
        progressWindow().unload();
        unlockAfterRun();
        return;
    }
    InterlinearLayout::rebuild(*Rich1, List3, List31, up, foreColor(Label5));
    // Transcriptions above use the phonetic size and those below one less, so 12 gives 12 or 11;
    // n1 is used only in the page header.
    const int n1 = up ? Module1::phoneticFontSize : Module1::phoneticFontSize - 1;
    // With transcriptions below, the page is written before the window is released; with them
    // above, only after it.
    if (!up && Module1::useLucidaFont)
        (void)HtmlPage::writeAndOpen(HtmlPage::header(n1, Module1::phoneticFontSize),
                                     InterlinearLayout::pageBody(List3, List31, false),
                                     QStringLiteral("</body></html>"), handOver);
    progressWindow().unload();
    unlockAfterRun();
    if (up && Module1::useLucidaFont)
        (void)HtmlPage::writeAndOpen(HtmlPage::header(n1, Module1::phoneticFontSize),
                                     InterlinearLayout::pageBody(List3, List31, true),
                                     QStringLiteral("</body></html>"), handOver);
}

void frmMain::Command5_Click() {
    interlinear(false);
}
void frmMain::Command6_Click() {
    interlinear(true);
}

void frmMain::exportToWord(bool transcriptionAbove) {
    const QString scanned = Recognition::scannedText(Rich1->text());
    if (WordExport::tooManyWords(scanned)) {
        refuseTooLarge();
        return;
    }
    // The hand-over tells the user when no word processor takes a document.
    wordApp = std::make_unique<WordApplication>(handOver);
    ProgressReporter progress(progressWindow());
    EventYield events = services.yields.forRun();
    const WordExport::Written written =
        WordExport::run(*wordApp, scanned, transcriptionAbove, Listword, progress, events);
    // Label5 is shown once at least one field was written.
    if (written.fields > 0)
        Label5->setVisible(true);
    List4.clear();
    List5.clear();
    // A quit skips showing the documents, but the lock and progress window are still released.
    if (quitting) {
        unlockAfterRun();
        progressWindow().unload();
        return;
    }
    wordApp->setVisible(true);
    QString error;
    // The documents are shown only after the run, and the error text from showDocuments goes into
    // the message.
    const bool shown = wordApp->showDocuments(&error);
    unlockAfterRun();
    progressWindow().unload();
    if (!shown)
        services.messageBox.show(QStringLiteral("无法生成或打开WORD文档：") + error, MsgBox::Information,
                                 MessageTitle::notice());
}

void frmMain::cmd4_Click() {
    exportToWord(true);
}
void frmMain::Command7_Click() {
    exportToWord(false);
}
