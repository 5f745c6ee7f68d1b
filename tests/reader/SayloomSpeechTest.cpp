// The reader window with the real voice.
#include "platform/core/TextFile.h"
#include "platform/testing/FakeServices.h"
#include "reader/Sayloom.h"
#include "reader/speech/EspeakVoice.h"
#include "tests/reader/SpeechEvents.h"
#include "tests/reader/Watchdog.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QAudioSource>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include <sys/stat.h>

namespace {

// A fixed text of six short sentences, which the tests that count or compare words and audio rely
// on.
const QString kSentences =
    QStringLiteral("One two three four. Five six seven eight. Nine ten eleven twelve. Thirteen fourteen "
                   "fifteen. Sixteen seventeen eighteen. Nineteen twenty.");

// A file named as a WAV that is not a valid one. name gives the test's suffix and bytes gives the
// whole content.
struct BadWav {
    const char* name;
    QByteArray bytes;
};

class SayloomBadWav : public ::testing::TestWithParam<BadWav> {};

TEST_P(SayloomBadWav, IsReportedAndLeavesTheWindowIdle) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    const QString path = folder.file(QStringLiteral("bad.wav"));
    folder.write(QStringLiteral("bad.wav"), GetParam().bytes);
    fakes.dialogs.openAnswers.push_back({path});
    // The fake dialog answers with the bad file. Speaking it must end in one Critical message that
    // names the path.
    w.menuFileSpeakWave_Click();
    // The condition never holds, so this waits the whole 300 and lets any queued playback or error
    // arrive.
    waitFor([] { return false; }, 300);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(path));
    // After the failure the window is idle again: Stop is off and every file menu item is on.
    EXPECT_FALSE(w.speaking());
    EXPECT_FALSE(w.StopBtn->isEnabled());
    EXPECT_TRUE(w.menuFileSpeakWave->isEnabled());
    EXPECT_TRUE(w.menuFileOpenText->isEnabled());
    EXPECT_TRUE(w.menuFileSaveToWave->isEnabled());
}

// There are three kinds of bad file: no bytes at all, text without a RIFF header, and a header
// that stops right after its "fmt " tag.
INSTANTIATE_TEST_SUITE_P(Files, SayloomBadWav,
                         ::testing::Values(BadWav{"Empty", {}},
                                           BadWav{"Text", QByteArray("Just some words.")},
                                           BadWav{"CutHeader", QByteArray("RIFF\x10\0\0\0WAVEfmt ")}),
                         [](const ::testing::TestParamInfo<BadWav>& info) {
                             return std::string(info.param.name);
                         });

// Long enough for an export of several seconds of work.
QString longText() {
    // 250 copies of the six sentences make 1500 sentences.
    QString text;
    for (int i = 0; i < 250; ++i)
        text += kSentences + u' ';
    return text;
}

// The question the window asks when it is closed during an export. Both close tests compare the
// prompt to it.
const QString kStopQuestion = QStringLiteral("正在保存声音文件。要停止保存并关闭窗口吗？");

TEST(SayloomExport, TheWindowIsServedWhileTheFileIsWrittenAndClosingItAsksFirst) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    w.MainTxtBox->setText(longText());
    const QString path = folder.file(QStringLiteral("long.wav"));
    fakes.dialogs.saveAnswers.push_back({path});
    // Cancel is the answer to the stop question, so the window stays open and the export runs on.
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    bool timerRan = false;
    bool closed = true;
    // A zero timer queued before the export. It can only run if the export gives the event loop a
    // turn while it writes.
    QTimer::singleShot(0, &w, [&] {
        timerRan = true;
        closed = w.close();
    });
    bool timerRanBeforeTheLastWord = false;
    // Written at every word, so after the run it tells whether the timer had already run by the
    // last word.
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&] { timerRanBeforeTheLastWord = timerRan; });
    w.menuFileSaveToWave_Click();
    EXPECT_TRUE(timerRanBeforeTheLastWord);
    // close() returned false because Cancel kept the window open.
    EXPECT_FALSE(closed);
    EXPECT_EQ(fakes.programExit.exits.size(), 0u);
    // The two messages are the stop question from close and then the success report at the end.
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, kStopQuestion);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::OkCancel | MsgBox::Question);
    EXPECT_EQ(fakes.messageBox.shown[1].prompt, QStringLiteral("WAV文件保存成功!"));
    // The file is larger than 22050 * 2 * 30 = 1,323,000 bytes, so the close attempt did not cut
    // the long text short.
    EXPECT_GT(QFileInfo(path).size(), 22050 * 2 * 30);
}

TEST(SayloomExport, ClosingTheWindowDuringAnExportCanStopItAndClose) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    w.MainTxtBox->setText(longText());
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("long.wav"))});
    // This time Ok is the answer to the stop question, so the export stops and the window closes.
    fakes.messageBox.queueAnswer(MsgBox::Ok);
    int wordsWhenClosed = -1;
    int words = 0;
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&] {
        // The close comes at the fifth word, well inside the export. close() itself returns false,
        // yet the program still exits with code 0, as the checks below show.
        if (++words == 5)
            wordsWhenClosed = w.close() ? 1 : 0;
    });
    w.menuFileSaveToWave_Click();
    EXPECT_EQ(wordsWhenClosed, 0);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, kStopQuestion);
    // Fewer than 100 words were spoken out of 1500 sentences, so the export stopped soon after the
    // close.
    EXPECT_LT(words, 100);
    EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0});
    EXPECT_EQ(w.voice(), nullptr);
    // No file of any kind, hidden files included, is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// A synthesis helper written into the folder as a shell script.
QString helperScript(const TempFolder& folder, const QByteArray& body) {
    // The shebang runs the body under /bin/sh. The owner alone may read, write and run the script.
    folder.write(QStringLiteral("helper.sh"), "#!/bin/sh\n" + body);
    const QString path = folder.file(QStringLiteral("helper.sh"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A click of the left mouse button, as the window system delivers it.
void click(QWidget* widget) {
    // Press then release at the widget's centre, both sent at once with sendEvent. Unlike calling
    // a slot, this goes through the widget, so its enabled state and event handling apply.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

TEST(SayloomExport, StopEndsAnExportWhoseHelperNeverAnswersAndOtherClicksWait) {
    TempFolder folder;
    FakeServices fakes;
    // The helper's clock stands still: only Stop can end this export.
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>(
                                    nullptr, helperScript(folder, "exec sleep 600\n"), [] { return 0; }));
    w.MainTxtBox->setText(kSentences);
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("out.wav"))});
    bool stopEnabled = false;
    // This runs once the export yields. Reset must have no effect, Stop must be enabled, and
    // clicking Stop ends the export.
    QTimer::singleShot(0, &w, [&] {
        click(w.ResetBtn);
        stopEnabled = w.StopBtn->isEnabled();
        click(w.StopBtn);
    });
    w.menuFileSaveToWave_Click();
    EXPECT_TRUE(stopEnabled);
    // A stop by the user brings no message.
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(w.MainTxtBox->text(), kSentences);
    EXPECT_FALSE(w.speaking());
    EXPECT_TRUE(w.menuFileSaveToWave->isEnabled());
    // After the stop, the voice's output stream is no longer the file.
    EXPECT_FALSE(w.voice()->AudioOutputStream()->isFile());
    // Only the helper remains; the stopped export leaves no output file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("helper.sh")});
    // After the export the window takes every click again.
    click(w.ResetBtn);
    // Reset now changes the text, so clicks are handled again.
    EXPECT_NE(w.MainTxtBox->text(), kSentences);
}

TEST(SayloomExport, AHelperThatOnlyTricklesBytesFailsTheExport) {
    TempFolder folder;
    FakeServices fakes;
    // The start of a frame, then a byte now and then: never a whole frame. Each look at the helper's
    // clock finds a second gone.
    const QString helper =
        helperScript(folder, "printf 'B\\000\\020\\000\\000'\nwhile :; do printf x; sleep 0.05; done\n");
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>(
                                    nullptr, helper, [t = qint64(0)]() mutable { return t += 1000; }));
    w.MainTxtBox->setText(kSentences);
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("out.wav"))});
    // Should the helper never be given up, the test ends the export itself and fails.
    QTimer::singleShot(120000, &w, [&] { w.StopBtn_Click(); });
    w.menuFileSaveToWave_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    // Exactly one message gives this reason, and no file but the helper is left.
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("声音文件没有保存：语音合成程序没有响应"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("helper.sh")});
}

TEST(SayloomExport, AudioTooLongForAWavFileIsRefusedBeforeItStarts) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    // The format is chosen by its name: 48 kHz, 16-bit, stereo is 48000 * 2 * 2 = 192,000 bytes a
    // second, which reaches 4 GB after about 22,370 seconds (6.2 hours). FormatCB_Click applies
    // the choice.
    w.FormatCB->setCurrentIndex(w.FormatCB->findText(QStringLiteral("SAFT48kHz16BitStereo")));
    w.FormatCB_Click();
    // Two million characters of text: more than a day of audio, at this format far past 4 GB.
    const QString line = QStringLiteral("Words and more words, said one after another.\r\n");
    QString text;
    // Whole lines of 47 characters are appended until the size reaches two million. That takes
    // 42,554 lines, or 2,000,038 characters.
    while (text.size() < 2000000)
        text += line;
    w.MainTxtBox->setText(text);
    int words = 0;
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&] { ++words; });
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("big.wav"))});
    w.menuFileSaveToWave_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const QString message = fakes.messageBox.shown[0].prompt;
    EXPECT_TRUE(message.startsWith(QStringLiteral("声音文件没有保存："))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("4 GB"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("较小的输出格式"))) << message.toStdString();
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    // No word was spoken and no file was created, so the size was judged before synthesis began.
    EXPECT_EQ(words, 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_FALSE(w.voice()->AudioOutputStream()->isFile());
    EXPECT_TRUE(w.menuFileSaveToWave->isEnabled());
}

TEST(SayloomText, TheTextAfterANulIsSpoken) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    // The size 21 is given so that the bytes after the NUL are written. It is the literal's whole
    // size: 8 + 1 + 11 characters plus the terminating NUL, so the file ends in a second NUL.
    folder.write(QStringLiteral("nul.txt"), QByteArray("One two.\0Three four.", 21));
    fakes.dialogs.openAnswers.push_back({folder.file(QStringLiteral("nul.txt"))});
    w.menuFileOpenText_Click();
    const QString text = w.MainTxtBox->text();
    // Both NULs reach the box as characters.
    ASSERT_EQ(text.size(), 21);
    QStringList heard;
    // Each word event's position and length index the box's text, so every word is cut out as the
    // window sees it.
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&](int, qint64, int position, int length) {
        heard.append(text.mid(position, length));
    });
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("nul.wav"))});
    w.menuFileSaveToWave_Click();
    // The words after the NUL are heard too, so the NUL does not end the text.
    EXPECT_EQ(heard, QStringList({QStringLiteral("One"), QStringLiteral("two"), QStringLiteral("Three"),
                                  QStringLiteral("four")}));
}

// Saves the box's text as a WAV file through the menu; the messages shown.
std::vector<FakeMessageBox::Shown> saveWave(Sayloom& w, FakeServices& fakes, const QString& path) {
    // The messages are cleared first, so the list returned holds only this save's. Callers take a
    // single message, the success report, to mean the save worked.
    fakes.messageBox.shown.clear();
    fakes.dialogs.saveAnswers.push_back({path});
    w.menuFileSaveToWave_Click();
    return fakes.messageBox.shown;
}

struct UnreadableName {
    const char* name;
    // The path to put in the text box, made in the folder where needed.
    std::function<QString(const TempFolder&)> make;
};

class SayloomUnreadableName : public ::testing::TestWithParam<UnreadableName> {};

// With "IsFilename" ticked, a name of something that is no regular file is refused with a message;
// reading it could block or never end.
TEST_P(SayloomUnreadableName, IsRefusedWithAMessageWhenSpokenOrSaved) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    const QString path = GetParam().make(folder);
    w.MainTxtBox->setText(path);
    w.chkSpFlagIsFilename->setChecked(true);
    // The watchdog is advanced after each step that could block on the path.
    Watchdog watchdog(20);
    // The check runs in both speech modes. In the blocking mode it is the speak call itself that
    // could hang.
    for (const bool blocking : {false, true}) {
        w.chkSpFlagAync->setChecked(!blocking);
        fakes.messageBox.shown.clear();
        // SpeakBtn_Click returns false when it refuses.
        EXPECT_FALSE(w.SpeakBtn_Click());
        watchdog.advance();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
        EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(path))
            << fakes.messageBox.shown[0].prompt.toStdString();
        EXPECT_FALSE(w.speaking());
        EXPECT_TRUE(w.menuFileSaveToWave->isEnabled());
    }
    fakes.messageBox.shown.clear();
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("out.wav"))});
    w.menuFileSaveToWave_Click();
    watchdog.advance();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(path));
    // No output file is made for a refused name.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("out.wav"))));
}

// The cases are an endless device, pipes with no writer under a .txt and a .wav name, and a
// folder.
INSTANTIATE_TEST_SUITE_P(
    Names, SayloomUnreadableName,
    ::testing::Values(UnreadableName{"DevZero",
                                     [](const TempFolder&) { return QStringLiteral("/dev/zero"); }},
                      UnreadableName{"Fifo",
                                     [](const TempFolder& folder) {
                                         const QString path = folder.file(QStringLiteral("pipe.txt"));
                                         // EXPECT_EQ rather than ASSERT_EQ, because ASSERT_* can
                                         // only be used in a function returning void and this
                                         // lambda returns a path.
                                         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                         return path;
                                     }},
                      UnreadableName{"FifoNamedWav",
                                     [](const TempFolder& folder) {
                                         const QString path = folder.file(QStringLiteral("pipe.wav"));
                                         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                         return path;
                                     }},
                      UnreadableName{"Folder", [](const TempFolder& folder) { return folder.path(); }}),
    [](const ::testing::TestParamInfo<UnreadableName>& info) { return std::string(info.param.name); });

TEST(SayloomHighlight, SelectsTheWordSpokenNextToMarkup) {
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    // The XML flag is on from the start. The list checked below holds no tag names, so markup is
    // not spoken.
    ASSERT_TRUE(w.chkSpFlagIsXML->isChecked());
    w.MainTxtBox->setText(
        QStringLiteral(R"m(One two. <rate absspeed="5">Fast words here.</rate> End. )m"
                       R"m(Salt &amp; <voice required="Gender=Female">pepper.</voice> Done.)m"));
    // setValue followed by RateSldr_Scroll applies the rate the way a user's scroll would.
    w.RateSldr->setValue(10);
    w.RateSldr_Scroll();
    // Connected after the window's own handler: each word as the window has just selected it.
    QStringList selected;
    QObject::connect(w.voice(), &SpeechVoice::Word, &w,
                     [&] { selected.append(w.MainTxtBox->textCursor().selectedText()); });
    ASSERT_TRUE(w.SpeakBtn_Click());
    ASSERT_TRUE(waitFor([&] { return !w.speaking(); }));
    // The selections are spans of the text itself, so "&amp;" is selected as written in the
    // source.
    EXPECT_EQ(selected, QStringList({QStringLiteral("One"), QStringLiteral("two"), QStringLiteral("Fast"),
                                     QStringLiteral("words"), QStringLiteral("here"), QStringLiteral("End"),
                                     QStringLiteral("Salt"), QStringLiteral("&amp;"),
                                     QStringLiteral("pepper"), QStringLiteral("Done")}));
}

struct FileProblem {
    const char* name;
    // The path of the file, made in the folder where needed.
    std::function<QString(const TempFolder&)> make;
    // The start of the expected message; the path is appended to it.
    const char* message;
};

class SayloomFileProblem : public ::testing::TestWithParam<FileProblem> {};

TEST_P(SayloomFileProblem, IsNamedWhenTheFileIsOpenedOrSpoken) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    const QString path = GetParam().make(folder);
    const QString message = QString::fromUtf8(GetParam().message) + path;
    fakes.dialogs.openAnswers.push_back({path});
    w.menuFileOpenText_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, message);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);

    w.MainTxtBox->setText(path);
    w.chkSpFlagIsFilename->setChecked(true);
    EXPECT_FALSE(w.SpeakBtn_Click());
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    // Speaking the file's name gives the same message, preceded by a line of its own ended by
    // CRLF.
    EXPECT_EQ(fakes.messageBox.shown[1].prompt, QStringLiteral("无法朗读这个文件。\r\n") + message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SayloomFileProblem,
    ::testing::Values(FileProblem{"Missing",
                                  [](const TempFolder& folder) {
                                      return folder.file(QStringLiteral("gone.txt"));
                                  },
                                  "文件不存在："},
                      FileProblem{"LargerThanTheLimit",
                                  [](const TempFolder& folder) {
                                      const QString path = folder.file(QStringLiteral("big.txt"));
                                      QFile file(path);
                                      // Sparse: no disk space taken.
                                      EXPECT_TRUE(file.open(QIODevice::WriteOnly) &&
                                                  file.resize(TextFile::kMaxReadBytes + 1));
                                      return path;
                                  },
                                  "文件超过 64 MB，无法读取："}),
    [](const ::testing::TestParamInfo<FileProblem>& info) { return std::string(info.param.name); });

TEST(SayloomExport, SpeechGoesBackToADeviceAfterAnExport) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    w.MainTxtBox->setText(kSentences);
    // A single message, the success report, means the save went through.
    ASSERT_EQ(saveWave(w, fakes, folder.file(QStringLiteral("1.wav"))).size(), 1u);
    EXPECT_FALSE(w.voice()->AudioOutputStream()->isFile());
    // The saved bytes are kept so the test can check that the speech afterwards does not write
    // into the file.
    const QByteArray saved = folder.read(QStringLiteral("1.wav"));
    w.SpeakBtn_Click();
    ASSERT_TRUE(waitFor([&] { return !w.speaking(); }));
    // The file is unchanged, so the speech went to a device and not to 1.wav.
    EXPECT_TRUE(folder.read(QStringLiteral("1.wav")) == saved);
}

TEST(SayloomExport, TheSameTextGivesTheSameFileAfterOtherSpeech) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    w.MainTxtBox->setText(kSentences);
    ASSERT_EQ(saveWave(w, fakes, folder.file(QStringLiteral("1.wav"))).size(), 1u);
    w.MainTxtBox->setText(QStringLiteral("Something else, first. Then more."));
    w.SpeakBtn_Click();
    ASSERT_TRUE(waitFor([&] { return !w.speaking(); }));
    w.MainTxtBox->setText(kSentences);
    ASSERT_EQ(saveWave(w, fakes, folder.file(QStringLiteral("2.wav"))).size(), 1u);
    ASSERT_EQ(saveWave(w, fakes, folder.file(QStringLiteral("3.wav"))).size(), 1u);
    const QByteArray first = folder.read(QStringLiteral("1.wav"));
    // The file must hold more than 22050 * 2 * 5 = 220,500 bytes, so it is not near empty.
    EXPECT_GT(first.size(), 22050 * 2 * 5);
    // The files are byte for byte equal. Speech in between does not change the next export, and
    // two exports in a row agree.
    EXPECT_TRUE(folder.read(QStringLiteral("2.wav")) == first);
    EXPECT_TRUE(folder.read(QStringLiteral("3.wav")) == first);
}

TEST(SayloomExport, AFailedSynthesisIsReportedAndLeavesNoFile) {
    TempFolder folder;
    FakeServices fakes;
    // /bin/false as the helper exits at once with failure and writes nothing.
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>(nullptr, QStringLiteral("/bin/false")));
    w.MainTxtBox->setText(kSentences);
    const QString path = folder.file(QStringLiteral("out.wav"));
    const auto shown = saveWave(w, fakes, path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("声音文件没有保存：")))
        << shown[0].prompt.toStdString();
    EXPECT_EQ(shown[0].style, MsgBox::Critical);
    EXPECT_EQ(shown[0].title, QStringLiteral("友情提示"));
    // No file is left at the chosen path after the failed synthesis.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(w.speaking());
    EXPECT_TRUE(w.menuFileSaveToWave->isEnabled());
    EXPECT_TRUE(w.SpeakBtn->isEnabled());
}

TEST(SayloomSpeech, ARateChangeReachesSpeechUnderWay) {
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<EspeakVoice>());
    QString text;
    for (int i = 0; i < 18; ++i)
        text += QStringLiteral("go ");
    w.MainTxtBox->setText(text.trimmed() + u'.');
    std::vector<qint64> offsets;
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&](int, qint64 offset, int, int) {
        offsets.push_back(offset);
        // A slider dragged passes through the values between.
        if (offsets.size() == 3) {
            // At the third word the slider passes through every rate from 1 to 10, ending at 10.
            for (int rate = 1; rate <= 10; ++rate)
                w.RateSldr->setValue(rate);
        }
    });
    w.SpeakBtn_Click();
    ASSERT_TRUE(waitFor([&] { return !w.speaking(); }, 60000));
    ASSERT_EQ(offsets.size(), 18u);
    // Bytes of audio a word, before the change and from a few words after it.
    const double before = double(offsets[3] - offsets[0]) / 3;
    const double after = double(offsets[17] - offsets[9]) / 8;
    EXPECT_GT(before / after, 2.0) << before << " " << after;
    // The voice ends with the slider's last value.
    EXPECT_EQ(w.voice()->Rate(), 10);
}

TEST(RealAudio, AVolumeChangeReachesSpeechAlreadyPlaying) {
    FakeServices fakes;
    auto voice = std::make_unique<EspeakVoice>();
    ASSERT_TRUE(voice->initializationError().isEmpty());
    if (voice->GetAudioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output device";
    // The real-audio script records what the null sink plays as the input "heard".
    QAudioDevice monitor;
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
        // The monitor input is found by its id.
        if (d.id() == "heard")
            monitor = d;
    }
    ASSERT_FALSE(monitor.isNull()) << "no input that hears the output";
    Sayloom w(fakes.services(), std::move(voice));
    QString text;
    for (int i = 0; i < 16; ++i)
        text += QStringLiteral("go ");
    w.MainTxtBox->setText(text.trimmed() + u'.');
    // The recording is 16-bit mono at 22050 Hz. Each sample is two little-endian bytes, as listen
    // reads them.
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSource recording(monitor, format);
    QIODevice* heard = recording.start();
    ASSERT_NE(heard, nullptr);
    // The loudest sample heard before the change, and from some words after it on.
    std::array<int, 3> peak{0, 0, 0};
    int phase = 0;
    int words = 0;
    // Reads every byte captured so far and raises the current phase's peak. The i + 1 bound stops
    // before an odd last byte.
    const auto listen = [&] {
        const QByteArray bytes = heard->readAll();
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            peak[phase] =
                std::max(peak[phase], std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + i))));
    };
    QObject::connect(w.voice(), &SpeechVoice::Word, &w, [&] {
        listen();
        ++words;
        // Volume goes to 0 at the fourth word. Phase 1, words 4 to 8, is not checked, which gives
        // the change time to reach the output.
        if (words == 4) {
            w.VolumeSldr->setValue(0);
            phase = 1;
        } else if (words == 9) {
            phase = 2;
        }
    });
    w.SpeakBtn_Click();
    // listen also runs while waiting, so audio after the last word counts in phase 2.
    ASSERT_TRUE(waitFor([&] {
        listen();
        return !w.speaking();
    }));
    EXPECT_EQ(words, 16);
    // The peak is above 3000 before the change and below 100 after it: full loudness, then near
    // silence.
    EXPECT_GT(peak[0], 3000);
    EXPECT_LT(peak[2], 100);
}

TEST(RealAudio, StopSkipAndSpeakPressedDuringSpeechNeverHang) {
    FakeServices fakes;
    auto voice = std::make_unique<EspeakVoice>();
    ASSERT_TRUE(voice->initializationError().isEmpty());
    if (voice->GetAudioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output device";
    Sayloom w(fakes.services(), std::move(voice));
    w.MainTxtBox->setText(kSentences);
    w.SkipTxtBox->setText(QStringLiteral("1"));
    Watchdog watchdog(20);
    // The fixed seed makes every run press the same buttons with the same pauses, so a hang
    // repeats.
    std::mt19937 random(2026);
    // The five actions are: 0 speak, 1 skip, 2 rate, 3 volume, and 4 stop then speak.
    std::uniform_int_distribution<int> action(0, 4);
    // Each action is followed by a pause of 0 to 120, in waitFor's units.
    std::uniform_int_distribution<int> wait(0, 120);
    std::uniform_int_distribution<int> rate(SpeechVoice::kRateMin, SpeechVoice::kRateMax);
    std::uniform_int_distribution<int> volume(0, SpeechVoice::kVolumeMax);
    w.SpeakBtn_Click();
    for (int i = 0; i < 60; ++i) {
        switch (action(random)) {
        case 0:
            w.SpeakBtn_Click();
            break;
        case 1:
            w.SkipBtn_Click();
            break;
        case 2:
            w.RateSldr->setValue(rate(random));
            break;
        case 3:
            w.VolumeSldr->setValue(volume(random));
            break;
        default:
            w.StopBtn_Click();
            w.SpeakBtn_Click();
            break;
        }
        waitFor([] { return false; }, wait(random));
        // The watchdog is advanced once per action, after its pause.
        watchdog.advance();
    }
    w.StopBtn_Click();
    EXPECT_FALSE(w.speaking());
    // Speech still works after all that.
    w.SpeakBtn_Click();
    // Speech counts as working once the box shows a selection, since the window selects each word
    // as it is spoken.
    EXPECT_TRUE(waitFor([&] { return w.MainTxtBox->selLength() > 0; }, 10000));
    watchdog.advance();
    w.StopBtn_Click();
}

} // namespace
