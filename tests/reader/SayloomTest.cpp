/*
 * Drives the Sayloom reader window through its click and timer handlers, using a fake speech voice
 * and fake platform services, and checks the widgets, the calls logged by the fake and the
 * messages, dialogs and files that result. Most tests build the window through the fixture's
 * open(), which lets a test shape the fake voice before the window's constructor uses it. The fake
 * records every engine request as a text entry in calls and every Speak in spoken, so tests assert
 * on the order of those logs. Further suites check that saving keeps the encoding a file was read
 * in, how TextBox maps selection positions across line breaks, and the shipped logo.
 */
#include "reader/Sayloom.h"
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/testing/FakeServices.h"
#include "reader/Frmabout.h"
#include "reader/Frmdown.h"
#include "reader/speech/SpeakFlags.h"
#include "tests/reader/FakeSpeechVoice.h"
#include "tests/reader/WavCheck.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SayloomTest : public ::testing::Test {
protected:
    // Runs setUp on the fake before the window takes ownership, so the changes are already in
    // place when the constructor reads voices and outputs; fake keeps a raw pointer that stays
    // usable while the returned window, which owns the voice, is alive.
    std::unique_ptr<Sayloom> open(std::function<void(FakeSpeechVoice&)> setUp = {}) {
        auto v = std::make_unique<FakeSpeechVoice>();
        if (setUp)
            setUp(*v);
        fake = v.get();
        return std::make_unique<Sayloom>(fakes.services(), std::move(v));
    }

    // Scratch folder for files the tests open, save and export.
    TempFolder folder;
    // Records message boxes, dialog requests, settings, opened links and exits; tests queue dialog
    // and message answers here before the click that needs them.
    FakeServices fakes;
    FakeSpeechVoice* fake = nullptr;
};

TEST_F(SayloomTest, StartupFillsTheListsAndAppliesTheDefaults) {
    auto w = open();
    // The default fake supplies three voices, and startup selects the first one both in the combo
    // and on the engine.
    EXPECT_EQ(w->VoiceCB->count(), 3);
    EXPECT_EQ(w->VoiceCB->currentIndex(), 0);
    EXPECT_EQ(fake->current.id, QStringLiteral("gmw/en"));
    ASSERT_EQ(w->FormatCB->count(), 36);
    EXPECT_EQ(w->FormatCB->itemText(0), QStringLiteral("SAFT8kHz8BitMono"));
    // Each format entry carries a number as item data; the stream log shows that number, e.g. the
    // default SAFT22kHz16BitMono gives "stream 22d" and index 35, whose data is 39, gives "stream
    // 39d" in the reset test.
    EXPECT_EQ(w->FormatCB->itemData(0).toInt(), 4);
    EXPECT_EQ(w->FormatCB->itemText(35), QStringLiteral("SAFT48kHz16BitStereo"));
    EXPECT_EQ(w->FormatCB->itemData(35).toInt(), 39);
    EXPECT_EQ(w->FormatCB->itemText(7), QStringLiteral("SAFT11kHz16BitStereo"));
    EXPECT_EQ(w->FormatCB->currentText(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(w->AudioOutputCB->count(), 2);
    EXPECT_TRUE(w->AudioOutputCB->isEnabled());
    EXPECT_TRUE(fake->calls.contains(QStringLiteral("output dev0")));
    EXPECT_EQ(fake->calls.last(), QStringLiteral("stream 22d"));
    EXPECT_FALSE(fake->allowChanges);
    // The slider shows 3 and 80 at startup while the reset test expects the engine at rate 0 and
    // volume 100, so the slider values are checked here only.
    EXPECT_EQ(w->RateSldr->value(), 3);
    EXPECT_EQ(w->VolumeSldr->value(), 80);
    EXPECT_EQ(w->speakFlags(), 11);
    EXPECT_FALSE(w->StopBtn->isEnabled());
    EXPECT_TRUE(w->menuFileSaveToWave->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sayloom   版本号：2.05"));
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("无历史文件"));
    EXPECT_FALSE(w->mnuclearfile->isVisible());
    // The outer size stays 799 by 533 even after resize(300, 200), so the window's size is held
    // fixed.
    EXPECT_EQ(w->frameGeometry().size(), QSize(799, 533));
    w->resize(300, 200);
    EXPECT_EQ(w->frameGeometry().size(), QSize(799, 533));
}

TEST_F(SayloomTest, NoOutputDeviceShowsThePlaceholderDisabled) {
    // With no output devices the combo gets one placeholder entry and is disabled, and the stream
    // is still set to the default format.
    auto w = open([](FakeSpeechVoice& v) { v.outputs.clear(); });
    ASSERT_EQ(w->AudioOutputCB->count(), 1);
    EXPECT_EQ(w->AudioOutputCB->itemText(0), QStringLiteral("No audio ouput object available"));
    EXPECT_FALSE(w->AudioOutputCB->isEnabled());
    EXPECT_EQ(fake->calls.last(), QStringLiteral("stream 22d"));
}

TEST_F(SayloomTest, StartupFailureReportsReleasesTheVoiceAndEnds) {
    // Covers both startup failures, an empty voice list and an engine error; each pass uses its
    // own FakeServices so the single message and single exit are counted from zero.
    for (const bool noVoices : {true, false}) {
        FakeServices services;
        auto v = std::make_unique<FakeSpeechVoice>();
        if (noVoices)
            v->voices.clear();
        else
            v->initError = QStringLiteral("engine missing");
        Sayloom w(services.services(), std::move(v));
        ASSERT_EQ(services.messageBox.shown.size(), 1u);
        const auto& m = services.messageBox.shown[0];
        EXPECT_TRUE(m.prompt.startsWith(QStringLiteral("初始化错误: \r\n\r\n")));
        EXPECT_TRUE(m.prompt.endsWith(QStringLiteral("\r\n\r\n关闭！")));
        if (!noVoices) {
            EXPECT_TRUE(m.prompt.contains(QStringLiteral("engine missing")));
        }
        EXPECT_EQ(m.style, MsgBox::OkOnly);
        EXPECT_EQ(m.title, QStringLiteral("友情提示"));
        EXPECT_EQ(services.programExit.exits.size(), 1u);
        // After a failed start the window holds no voice, and the three button handlers are then
        // called to show they return without one.
        EXPECT_EQ(w.voice(), nullptr);
        w.SpeakBtn_Click();
        w.StopBtn_Click();
        w.ResetBtn_Click();
    }
}

TEST_F(SayloomTest, EngineCheckHintsAtFewVoicesAndAMissingMandarinVoice) {
    const QString few = QStringLiteral("软件检测到您当前电脑的语音发声引擎少于2个");
    const QString chinese = QStringLiteral("软件未检测到中文语音发音引擎");
    struct Case {
        int voices;
        bool mandarin;
        bool fewHint;
        bool chineseHint;
    };
    // Each case gives a voice count, whether a Mandarin voice is kept, and which hints are
    // expected; two voices give no few-voices hint, so that hint needs fewer than two.
    for (const Case c : {Case{1, false, true, true}, Case{1, true, true, false}, Case{3, true, false, false},
                         Case{2, false, false, true}}) {
        auto w = open([&](FakeSpeechVoice& v) {
            if (c.mandarin)
                std::swap(v.voices[0], v.voices[2]);
            while (v.voices.size() > c.voices)
                v.voices.removeLast();
        });
        w->MainTxtBox->setText(QStringLiteral("ab"));
        // The cursor sits between "a" and "b", so the hints are inserted there; the text must
        // still start with "a" and end with "b".
        w->MainTxtBox->setSelStart(1);
        w->Timer1_Timer();
        // A second tick must neither repeat a hint nor keep the timer running.
        w->Timer1_Timer();
        const QString text = w->MainTxtBox->text();
        EXPECT_EQ(text.count(few), c.fewHint ? 1 : 0) << c.voices << c.mandarin;
        EXPECT_EQ(text.count(chinese), c.chineseHint ? 1 : 0) << c.voices << c.mandarin;
        EXPECT_TRUE(text.startsWith(u'a'));
        EXPECT_TRUE(text.endsWith(u'b'));
        EXPECT_FALSE(w->Timer1->isActive());
    }
}

TEST_F(SayloomTest, FlagBoxesSetAndClearTheirBits) {
    auto w = open();
    struct Case {
        QCheckBox* box;
        bool ticked;
        int expected;
    };
    // Cases run in order, each starting from the previous flags: from the default 11, ticking the
    // filename box adds 4 (15), persist XML adds 32 (47), speak punctuation adds 64 (111),
    // unticking the XML box clears 8 and sets 16 (119), ticking it again gives 111, and unticking
    // async clears 1 (110).
    const std::vector<Case> cases = {
        {w->chkSpFlagIsFilename, true, 15},    {w->chkSpFlagPersistXML, true, 47},
        {w->chkSpFlagNLPSpeakPunc, true, 111}, {w->chkSpFlagIsXML, false, 119},
        {w->chkSpFlagIsXML, true, 111},        {w->chkSpFlagAync, false, 110},
    };
    for (const Case& c : cases) {
        c.box->setChecked(c.ticked);
        EXPECT_EQ(w->speakFlags(), c.expected) << c.box->objectName().toStdString();
    }
    for (QCheckBox* b : {w->chkSpFlagAync, w->chkSpFlagPurgeBeforeSpeak, w->chkSpFlagIsFilename,
                         w->chkSpFlagIsXML, w->chkSpFlagPersistXML, w->chkSpFlagNLPSpeakPunc})
        b->setChecked(false);
    // With every box unticked only 16 is left, the bit that the unticked XML box sets.
    EXPECT_EQ(w->speakFlags(), 16);
}

TEST_F(SayloomTest, SpeakPauseContinueAndStopFollowTheStateTable) {
    auto w = open();
    w->MainTxtBox->setText(QStringLiteral("Hello world."));
    w->SpeakBtn_Click();
    ASSERT_EQ(fake->spoken.size(), 1u);
    EXPECT_EQ(fake->spoken[0].text, QStringLiteral("Hello world."));
    EXPECT_EQ(fake->spoken[0].flags, 11);
    EXPECT_TRUE(w->speaking());
    EXPECT_TRUE(w->SkipBtn->isEnabled());
    EXPECT_FALSE(w->menuFileOpenText->isEnabled());

    w->PauseBtn_Click();
    EXPECT_TRUE(w->paused());
    EXPECT_EQ(w->PauseBtn1->text(), QStringLiteral("继续"));
    EXPECT_FALSE(w->SkipBtn->isEnabled());
    EXPECT_TRUE(w->StopBtn->isEnabled());
    EXPECT_TRUE(w->PauseBtn->isEnabled());

    // Speak while paused only continues.
    w->SpeakBtn_Click();
    EXPECT_EQ(fake->spoken.size(), 1u);
    EXPECT_EQ(fake->calls.last(), QStringLiteral("resume"));
    EXPECT_FALSE(w->paused());

    w->PauseBtn_Click();
    // Stop while paused issues an empty Speak with PurgeBeforeSpeak and then a resume, leaving the
    // window neither speaking nor paused and Stop disabled.
    w->StopBtn_Click();
    ASSERT_EQ(fake->spoken.size(), 2u);
    EXPECT_TRUE(fake->spoken[1].text.isEmpty());
    EXPECT_EQ(fake->spoken[1].flags, SpeakFlag::PurgeBeforeSpeak);
    EXPECT_EQ(fake->calls.last(), QStringLiteral("resume"));
    EXPECT_FALSE(w->speaking());
    EXPECT_FALSE(w->paused());
    EXPECT_FALSE(w->StopBtn->isEnabled());

    // With the pause button's caption changed to something else, a pause click leaves the window
    // unpaused.
    w->PauseBtn1->setText(QStringLiteral("x"));
    w->PauseBtn_Click();
    EXPECT_FALSE(w->paused());

    // A Speak the engine rejects must not leave the window in the speaking state.
    fake->speakSucceeds = false;
    w->SpeakBtn_Click();
    EXPECT_FALSE(w->speaking());
}

TEST_F(SayloomTest, ContinuingWithBlockingFlagsKeepsStopPauseAndSkipEnabled) {
    auto w = open();
    w->MainTxtBox->setText(QStringLiteral("Hello world."));
    w->SpeakBtn_Click();
    w->PauseBtn_Click();
    // Unticking async while paused does not stop the continue; the window stays speaking with
    // Stop, Pause and Skip enabled and wave export disabled.
    w->chkSpFlagAync->setChecked(false);
    w->SpeakBtn_Click();
    EXPECT_EQ(fake->spoken.size(), 1u);
    EXPECT_EQ(fake->calls.last(), QStringLiteral("resume"));
    EXPECT_TRUE(w->speaking());
    EXPECT_FALSE(w->paused());
    EXPECT_TRUE(w->StopBtn->isEnabled());
    EXPECT_TRUE(w->PauseBtn->isEnabled());
    EXPECT_TRUE(w->SkipBtn->isEnabled());
    EXPECT_FALSE(w->menuFileSaveToWave->isEnabled());

    // A new blocking Speak returns when the speech is over.
    w->StopBtn_Click();
    w->SpeakBtn_Click();
    // Flags 10 are the default 11 without the async bit 1, so Speak returns only after speaking
    // and the window is back to idle.
    EXPECT_EQ(fake->spoken.back().flags, 10);
    EXPECT_FALSE(w->speaking());
    EXPECT_FALSE(w->StopBtn->isEnabled());
}

TEST_F(SayloomTest, TheOuterSizeIsFixedOnceTheFrameIsKnownAndStaysAfterMinimising) {
    auto w = open();
    // The platform window has its frame when the window manager moves the window into it.
    (void)w->winId();
    QMoveEvent framed(QPoint(40, 30), QPoint(0, 0));
    QCoreApplication::sendEvent(w.get(), &framed);
    EXPECT_EQ(w->frameGeometry().size(), QSize(799, 533));
    const QSize client = w->size();
    // The client area is smaller than the fixed outer size because the frame takes its share.
    EXPECT_LT(client.height(), 533);
    w->show();
    w->showMinimized();
    // Minimising and restoring must give back the same client size and the same outer size.
    w->showNormal();
    EXPECT_EQ(w->size(), client);
    EXPECT_EQ(w->frameGeometry().size(), QSize(799, 533));
}

TEST_F(SayloomTest, SpeakingAnEmptyTextAsksForContent) {
    auto w = open();
    w->MainTxtBox->setText({});
    w->SpeakBtn_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("当前没有内容，让我朗读什么？"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);
    EXPECT_TRUE(fake->spoken.empty());
    EXPECT_FALSE(w->speaking());
}

TEST_F(SayloomTest, WordEventsHighlightTheSpokenWordAndTheEndSelectsAll) {
    auto w = open();
    // Positions count CR LF as two characters: "One" and CR LF take 0 to 4, so "two" starts at 5
    // with length 3 and "three" at 9 with length 5.
    const QString text = QStringLiteral("One\r\ntwo three");
    w->MainTxtBox->setText(text);
    w->SpeakBtn_Click();
    fake->startStream();
    fake->word(5, 3);
    EXPECT_EQ(w->MainTxtBox->selStart(), 5);
    EXPECT_EQ(w->MainTxtBox->selLength(), 3);
    EXPECT_EQ(w->MainTxtBox->textCursor().selectedText(), QStringLiteral("two"));
    fake->word(9, 5);
    EXPECT_EQ(w->MainTxtBox->textCursor().selectedText(), QStringLiteral("three"));
    // At the end of the stream the whole text, 14 characters, is selected and the window returns
    // to idle with wave export enabled again.
    fake->endStream();
    EXPECT_EQ(w->MainTxtBox->selStart(), 0);
    EXPECT_EQ(w->MainTxtBox->selLength(), text.size());
    EXPECT_FALSE(w->speaking());
    EXPECT_TRUE(w->menuFileSaveToWave->isEnabled());

    // With the filename flag ticked, word and end events leave the selection where the user put
    // it.
    w->chkSpFlagIsFilename->setChecked(true);
    w->MainTxtBox->setSelStart(1);
    fake->word(5, 3);
    fake->endStream();
    EXPECT_EQ(w->MainTxtBox->selStart(), 1);
    EXPECT_EQ(w->MainTxtBox->selLength(), 0);
}

TEST_F(SayloomTest, SkipPassesTheCountRoundedToEven) {
    auto w = open();
    // Skip counts are rounded half to even, 2.5 to 2 and 3.5 to 4; negative counts pass through,
    // and text that is not a number or is out of range, as 99999 is here, becomes 0.
    for (const auto& [text, count] : std::vector<std::pair<QString, int>>{{QStringLiteral("2.5"), 2},
                                                                          {QStringLiteral("3.5"), 4},
                                                                          {QStringLiteral("-1"), -1},
                                                                          {QStringLiteral("abc"), 0},
                                                                          {QStringLiteral("99999"), 0}}) {
        w->SkipTxtBox->setText(text);
        w->SkipBtn_Click();
        EXPECT_EQ(fake->calls.last(), QStringLiteral("skip Sentence ") + QString::number(count))
            << text.toStdString();
    }
}

TEST_F(SayloomTest, VoiceChangeSelectsTheMatchingEntryOnly) {
    auto w = open();
    // A voice change raised by the engine selects the matching combo entry; a voice that is not
    // listed leaves the selection unchanged.
    fake->voiceChange(fake->voices[1]);
    EXPECT_EQ(w->VoiceCB->currentIndex(), 1);
    EXPECT_EQ(fake->current.id, QStringLiteral("gmw/en-US"));
    fake->voiceChange({QStringLiteral("x"), QStringLiteral("Unlisted"), {}});
    EXPECT_EQ(w->VoiceCB->currentIndex(), 1);
}

TEST_F(SayloomTest, ResetRestoresEveryChoice) {
    auto w = open();
    w->VoiceCB->setCurrentIndex(2);
    w->VoiceCB_Click();
    w->AudioOutputCB->setCurrentIndex(1);
    w->FormatCB->setCurrentIndex(35);
    w->AudioOutputCB_Click();
    EXPECT_EQ(fake->calls.last(), QStringLiteral("stream 39d"));
    w->RateSldr->setValue(7);
    EXPECT_EQ(fake->rate, 7);
    w->chkSpFlagNLPSpeakPunc->setChecked(true);
    w->chkSpFlagAync->setChecked(false);
    w->UpDown1->setValue(4);
    EXPECT_EQ(w->SkipTxtBox->text(), QStringLiteral("4"));
    w->MainTxtBox->setText(QStringLiteral("x"));
    w->SpeakBtn_Click();
    w->PauseBtn_Click();
    fake->calls.clear();
    // Reset runs while speech is paused, and the log then has to end with a resume.
    w->ResetBtn_Click();
    // The arrows go on from the reset count.
    w->UpDown1->stepBy(1);
    EXPECT_EQ(w->SkipTxtBox->text(), QStringLiteral("1"));
    // Steps back to 0 so the later check sees the reset value.
    w->UpDown1->stepBy(-1);
    EXPECT_EQ(w->AudioOutputCB->currentIndex(), 0);
    EXPECT_EQ(w->VoiceCB->currentIndex(), 0);
    EXPECT_EQ(w->FormatCB->currentText(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(fake->current.id, QStringLiteral("gmw/en"));
    EXPECT_EQ(fake->rate, 0);
    EXPECT_EQ(fake->volume, 100);
    EXPECT_EQ(w->speakFlags(), 11);
    EXPECT_EQ(w->SkipTxtBox->text(), QStringLiteral("0"));
    EXPECT_EQ(w->MainTxtBox->text(),
              QStringLiteral("这是一款可以阅读文本文件并可将文本生成语音的软件。在这里输入内容，"
                             "或从文件菜单打开文件，点左侧按钮开始朗读"));
    // Reset sets the output device both to the first entry and to the default; both entries must
    // be in the log.
    EXPECT_TRUE(fake->calls.contains(QStringLiteral("output dev0")));
    EXPECT_TRUE(fake->calls.contains(QStringLiteral("output default")));
    EXPECT_EQ(fake->calls.last(), QStringLiteral("resume"));
    EXPECT_FALSE(w->speaking());
    EXPECT_FALSE(w->paused());
}

TEST_F(SayloomTest, OpenReadsUtf8OrGb18030AndKeepsRecentFiles) {
    auto w = open();
    folder.write(QStringLiteral("u.txt"), QStringLiteral("你好 UTF-8").toUtf8());
    folder.write(QStringLiteral("g.txt"), Ansi::encode(QStringLiteral("你好 GB")));
    const QString u = folder.file(QStringLiteral("u.txt"));
    const QString g = folder.file(QStringLiteral("g.txt"));
    // Each queued answer is consumed by the next open dialog; std::nullopt stands for a cancelled
    // dialog.
    fakes.dialogs.openAnswers.push_back({u});
    w->menuFileOpenText_Click();
    EXPECT_EQ(w->MainTxtBox->text(), QStringLiteral("你好 UTF-8"));
    ASSERT_EQ(fakes.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.openRequests[0].title, QStringLiteral("打开文件"));
    EXPECT_EQ(fakes.dialogs.openRequests[0].filterIndex, 2);
    EXPECT_EQ(fakes.dialogs.openRequests[0].flags, 0x1800);
    fakes.dialogs.openAnswers.push_back({g});
    w->menuFileOpenText_Click();
    EXPECT_EQ(w->MainTxtBox->text(), QStringLiteral("你好 GB"));
    // The newest file is listed first with its accelerator number, and the older one moves down.
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("&1 ") + g);
    EXPECT_EQ(w->mlastfile[1]->text(), QStringLiteral("&2 ") + u);
    EXPECT_TRUE(w->mnuclearfile->isVisible());
    EXPECT_EQ(fakes.settings.values.value(QStringLiteral("Sayloom/recentfiles/FirstFile")),
              QStringLiteral("2"));

    // Opening the second entry again moves it to the front.
    fakes.dialogs.openAnswers.push_back({u});
    w->menuFileOpenText_Click();
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("&1 ") + u);

    // A recent file that is gone: the message, and it still moves to the front.
    QFile::remove(g);
    w->mlastfile_Click(1);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt,
              QStringLiteral("要打开的文件：") + g + QStringLiteral(" 没找到！可能已移位或已删除"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("&1 ") + g);

    // An unreadable choice is reported and not listed.
    fakes.dialogs.openAnswers.push_back({folder.path()});
    w->menuFileOpenText_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[1].style, MsgBox::Critical);
    EXPECT_FALSE(w->mlastfile[2]->isVisible());

    fakes.dialogs.openAnswers.push_back({std::nullopt});
    w->menuFileOpenText_Click();
    // A cancelled dialog shows no message.
    EXPECT_EQ(fakes.messageBox.shown.size(), 2u);

    w->mnuclearfile_Click();
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("无历史文件"));
    EXPECT_FALSE(w->mnuclearfile->isVisible());
    // After clearing, the first entry only holds the placeholder text, and clicking it opens
    // nothing and shows no message.
    w->mlastfile_Click(0);
    EXPECT_EQ(fakes.messageBox.shown.size(), 2u);
}

TEST_F(SayloomTest, SaveWritesAnsiWithCrLfAndReportsFailuresWithoutHarm) {
    auto w = open();
    w->MainTxtBox->setText(QStringLiteral("第一行\r\nline 2"));
    const QString path = folder.file(QStringLiteral("s.txt"));
    fakes.dialogs.saveAnswers.push_back({path});
    w->mnusavetotxt_Click();
    // Saving appends a CR LF after the text, and a saved file does not join the recent list.
    EXPECT_EQ(folder.read(QStringLiteral("s.txt")), Ansi::encode(QStringLiteral("第一行\r\nline 2\r\n")));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("已保存好了！\r\n") + path);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("无历史文件"));

    // Overwriting asks first; Cancel keeps the file.
    w->MainTxtBox->setText({});
    fakes.dialogs.saveAnswers.push_back({path});
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    w->mnusavetotxt_Click();
    EXPECT_EQ(folder.read(QStringLiteral("s.txt")), Ansi::encode(QStringLiteral("第一行\r\nline 2\r\n")));
    fakes.dialogs.saveAnswers.push_back({path});
    // With no answer queued the overwrite goes ahead, and an empty text writes only the appended
    // CR LF.
    w->mnusavetotxt_Click();
    EXPECT_EQ(folder.read(QStringLiteral("s.txt")), QByteArray("\r\n"));

    // The folders in this path do not exist, so the write fails with a Critical message naming the
    // path.
    const QString bad = folder.file(QStringLiteral("missing/dir/x.txt"));
    fakes.dialogs.saveAnswers.push_back({bad});
    const std::size_t before = fakes.messageBox.shown.size();
    w->mnusavetotxt_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), before + 1);
    EXPECT_EQ(fakes.messageBox.shown.back().style, MsgBox::Critical);
    EXPECT_TRUE(fakes.messageBox.shown.back().prompt.contains(bad));
}

TEST_F(SayloomTest, WavExportSpeaksIntoAFileInTheChosenFormatAndPutsTheDeviceBack) {
    auto w = open();
    w->FormatCB->setCurrentIndex(w->FormatCB->findText(QStringLiteral("SAFT8kHz16BitStereo")));
    w->MainTxtBox->setText(QStringLiteral("Hello"));
    const QString path = folder.file(QStringLiteral("e.wav"));
    fakes.dialogs.saveAnswers.push_back({path});
    fake->calls.clear();
    w->menuFileSaveToWave_Click();
    ASSERT_EQ(fakes.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.saveRequests[0].title, QStringLiteral("保存为Wave文件"));
    EXPECT_EQ(fakes.dialogs.saveRequests[0].flags, 0x8802);
    // The export makes four engine calls: the stream gets the chosen format for the file, the
    // voice waits for the speech, and the stream is then set back for the device.
    ASSERT_EQ(fake->calls.size(), 4);
    EXPECT_EQ(fake->calls[0], QStringLiteral("stream 7f"));
    EXPECT_EQ(fake->calls[1], QStringLiteral("wait"));
    EXPECT_EQ(fake->calls[3], QStringLiteral("stream 7d"));
    const WavInfo wav = parseWav(folder.read(QStringLiteral("e.wav")));
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.sampleRate, 8000);
    EXPECT_EQ(wav.channels, 2);
    // The fake engine writes 25 frames for this text; the header must show the chosen 8 kHz stereo
    // format.
    EXPECT_EQ(wav.frames, 25);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("WAV文件保存成功!"));

    // A failing engine: no message, no file, the device is back.
    fake->speakSucceeds = false;
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("f.wav"))});
    w->menuFileSaveToWave_Click();
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("f.wav"))));
    EXPECT_FALSE(fake->AudioOutputStream()->isFile());

    fakes.dialogs.saveAnswers.push_back({std::nullopt});
    w->menuFileSaveToWave_Click();
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
}

TEST_F(SayloomTest, WavPlaybackSpeaksTheFileNameAndListsIt) {
    auto w = open();
    const QString path = folder.file(QStringLiteral("p.wav"));
    fakes.dialogs.openAnswers.push_back({path});
    w->menuFileSpeakWave_Click();
    EXPECT_EQ(fakes.dialogs.openRequests[0].title, QStringLiteral("打开语音文件进行朗读"));
    ASSERT_EQ(fake->spoken.size(), 1u);
    EXPECT_EQ(fake->spoken[0].text, path);
    // Playback speaks the file path with the default flags plus the filename bit 4, 11 + 4 = 15,
    // and ticks the filename box to match.
    EXPECT_EQ(fake->spoken[0].flags, 15);
    EXPECT_TRUE(w->chkSpFlagIsFilename->isChecked());
    EXPECT_TRUE(w->speaking());
    EXPECT_EQ(w->mlastfile[0]->text(), QStringLiteral("&1 ") + path);

    w->PauseBtn_Click();
    // The dialog is cancelled while speech is paused; the test expects the window to report paused
    // but not speaking.
    fakes.dialogs.openAnswers.push_back({std::nullopt});
    w->menuFileSpeakWave_Click();
    EXPECT_FALSE(w->speaking());
    EXPECT_TRUE(w->paused());
}

TEST_F(SayloomTest, AboutAndDownloadWindowsOpenTheirLinks) {
    auto w = open();
    w->menuAbout_Click();
    auto* about = w->findChild<Frmabout*>(QStringLiteral("Frmabout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isModal());
    // Label10 and Label12 open the mail and web links, and a click on the form closes the window.
    about->Label10_Click();
    about->Label12_Click();
    about->Form_Click();
    EXPECT_FALSE(about->isVisible());
    w->menuAbout_Click();
    // Opening About again reuses the existing window rather than adding a second child.
    EXPECT_EQ(w->findChildren<Frmabout*>().size(), 1);
    w->mnudownload_Click();
    auto* down = w->findChild<Frmdown*>(QStringLiteral("Frmdown"));
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(down->isModal());
    down->Label2_Click();
    // The shell records the links in click order: mail, web, then download.
    EXPECT_EQ(fakes.shell.opened, QStringList({QStringLiteral("mailto:") + Frmabout::mailAddress(),
                                               Frmabout::webAddress(), Frmdown::downloadAddress()}));
}

TEST_F(SayloomTest, MissingBackgroundKeepsThePictureAndAPresentOneIsShown) {
    auto w = open();
    // A background file that cannot be found leaves the picture empty.
    w->showBackground(QStringLiteral("backpink.gif"));
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    QPixmap p(4, 4);
    p.fill(Qt::red);
    // The picture is saved as PNG data under a .gif name, and the window is expected to show it.
    ASSERT_TRUE(p.save(folder.file(QStringLiteral("backblue.gif")), "PNG"));
    w->showBackground(QStringLiteral("backblue.gif"));
    EXPECT_FALSE(w->Image1->pixmap().isNull());
}

} // namespace

namespace {

struct EncodingCase {
    const char* name;
    QByteArray bytes; // "你好 there" in the encoding
};

// Each case reads a file in one encoding and saves it again, so saving must keep the encoding and
// any byte order mark that was read.
class SayloomTextEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SayloomTextEncoding, SavingWritesTheEncodingTheFileWasReadIn) {
    TempFolder folder;
    FakeServices fakes;
    Sayloom w(fakes.services(), std::make_unique<FakeSpeechVoice>());
    folder.write(QStringLiteral("in.txt"), GetParam().bytes);
    fakes.dialogs.openAnswers.push_back({folder.file(QStringLiteral("in.txt"))});
    w.menuFileOpenText_Click();
    EXPECT_EQ(w.MainTxtBox->text(), QStringLiteral("你好 there"));
    const QString out = folder.file(QStringLiteral("out.txt"));
    fakes.dialogs.saveAnswers.push_back({out});
    w.mnusavetotxt_Click();
    // The appended line break uses the file's encoding: two-byte units ordered as the mark shows
    // for UTF-16, single bytes otherwise.
    const QByteArray crlf = GetParam().bytes.startsWith("\xFF\xFE")   ? QByteArray("\r\0\n\0", 4)
                            : GetParam().bytes.startsWith("\xFE\xFF") ? QByteArray("\0\r\0\n", 4)
                                                                      : QByteArray("\r\n");
    EXPECT_EQ(folder.read(QStringLiteral("out.txt")), GetParam().bytes + crlf);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SayloomTextEncoding,
    ::testing::Values(EncodingCase{"Utf8", QStringLiteral("你好 there").toUtf8()},
                      EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + QStringLiteral("你好 there").toUtf8()},
                      EncodingCase{"Gb18030", Ansi::encode(QStringLiteral("你好 there"))},
                      EncodingCase{"Utf16LE", QByteArray("\xFF\xFE`O}Y \0t\0h\0e\0r\0e\0", 18)},
                      EncodingCase{"Utf16BE", QByteArray("\xFE\xFFO`Y}\0 \0t\0h\0e\0r\0e", 18)}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Positions counting CR LF as two, the slow way, over the document's text with LF breaks.
int slowToDocument(const QString& doc, int position) {
    int crlf = 0;
    int at = 0;
    while (at < doc.size() && crlf < position) {
        crlf += doc[at] == u'\n' ? 2 : 1;
        ++at;
    }
    return at;
}

// Adds one for each LF before the clamped position, e.g. 3 in "ab\ncd" gives 3 + 1 = 4.
int slowFromDocument(const QString& doc, int position) {
    const int end = qMin(position, int(doc.size()));
    return end + int(QStringView(doc).left(end).count(u'\n'));
}

TEST(TextBoxPositions, SelectionsCountEachLineBreakAsTwo) {
    for (const QString& text : {QStringLiteral("ab\r\ncd\r\n\r\nefg\r\n"), QStringLiteral("\r\nx"),
                                QStringLiteral("one line"), QStringLiteral("😀a\r\n你好\r\nb")}) {
        TextBox box;
        box.setText(text);
        ASSERT_EQ(box.text(), text);
        const QString doc = box.toPlainText();
        // Starts and lengths run past the end of the text, so clamping at the end is checked too.
        for (int start = 0; start <= text.size() + 1; ++start) {
            for (int length = 0; start + length <= text.size() + 2; ++length) {
                SCOPED_TRACE(text.toStdString() + " " + std::to_string(start) + "+" + std::to_string(length));
                box.setSelStart(start);
                const int docStart = slowToDocument(doc, start);
                EXPECT_EQ(box.textCursor().position(), docStart);
                box.setSelLength(length);
                // The expected end goes back to CR LF counting from the mapped start, adds the
                // length and maps the sum to the document again.
                const int docEnd = slowToDocument(doc, slowFromDocument(doc, docStart) + length);
                EXPECT_EQ(box.textCursor().selectionStart(), docStart);
                EXPECT_EQ(box.textCursor().selectionEnd(), docEnd);
                // Reading the selection back gives CR LF positions, so a start inside a pair reads
                // back as the position after it.
                EXPECT_EQ(box.selStart(), slowFromDocument(doc, docStart));
                EXPECT_EQ(box.selLength(), slowFromDocument(doc, docEnd) - slowFromDocument(doc, docStart));
            }
        }
    }
}

} // namespace

namespace {

TEST(SayloomLogo, IsShippedInTheProgramFolderAndShownByTheAboutWindow) {
    // The logo must be a 256 by 256 PNG in the program folder, and the About window's Image1 label
    // must have a picture.
    QImageReader reader(ProgramFolder::file(QStringLiteral("sayloom.png")));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.read().size(), QSize(256, 256));
    FakeShell shell;
    Frmabout about(shell, nullptr);
    const QLabel* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
}

} // namespace
