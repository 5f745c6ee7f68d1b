/*
 * Starts, pauses, resumes, stops and skips speech, and turns the flag checkboxes into SpeakFlags
 * bits. It links the voice's stream, word and voice events to this window. UpdateSpeakState is
 * where Speaking and Paused are set along with the enabled state of the menus and buttons, and
 * each speaking handler ends there. Word events pass through showSpokenWord, which spaces them out
 * during a WAV export, and HighlightSpokenRange then selects the word unless the box holds a file
 * name.
 */
#include "reader/Sayloom.h"

#include "platform/core/Vb.h"
#include "platform/services/MessageTitles.h"
#include "reader/speech/SpeakFlags.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kPauseCaption = QStringLiteral("暂停");
const QString kContinueCaption = QStringLiteral("继续");

int withFlag(int flags, bool ticked, int bit) {
    // Sets or clears one bit: flags 0b0101 with bit 0b0100 unticked gives 0b0001, ticked gives
    // 0b0101 again.
    return ticked ? flags | bit : flags & ~bit;
}
} // namespace

void Sayloom::connectVoice() {
    if (!Voice)
        return;
    connect(Voice.get(), &SpeechVoice::StartStream, this, [this] { UpdateSpeakState(true, Paused); });
    connect(Voice.get(), &SpeechVoice::Word, this,
            [this](int, qint64, int position, int length) { showSpokenWord(position, length); });
    connect(Voice.get(), &SpeechVoice::EndStream, this, [this] {
        // The throttle timer is stopped first so that a word still waiting is not selected after
        // the whole text has been selected.
        highlightTimer->stop();
        HighlightSpokenRange(0, int(MainTxtBox->text().size()));
        UpdateSpeakState(false, Paused);
    });
    connect(Voice.get(), &SpeechVoice::VoiceChange, this, [this](int, qint64, const VoiceToken& token) {
        // Only an item whose text matches the token's description exactly, case included, is
        // chosen; with no match the combo is left as it was.
        const int i = VoiceCB->findText(token.GetDescription(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0)
            return;
        VoiceCB->setCurrentIndex(i);
        VoiceCB_Click();
    });
}

void Sayloom::applyFlagBox(QCheckBox* box) {
    const bool ticked = box->isChecked();
    // A box other than these six leaves SpeakFlags unchanged.
    if (box == chkSpFlagAync)
        SpeakFlags = withFlag(SpeakFlags, ticked, SpeakFlag::Async);
    else if (box == chkSpFlagPurgeBeforeSpeak)
        SpeakFlags = withFlag(SpeakFlags, ticked, SpeakFlag::PurgeBeforeSpeak);
    else if (box == chkSpFlagIsFilename)
        SpeakFlags = withFlag(SpeakFlags, ticked, SpeakFlag::IsFilename);
    else if (box == chkSpFlagIsXML)
        SpeakFlags = withFlag(withFlag(SpeakFlags, ticked, SpeakFlag::IsXML), !ticked, SpeakFlag::IsNotXML);
    else if (box == chkSpFlagPersistXML)
        SpeakFlags = withFlag(SpeakFlags, ticked, SpeakFlag::PersistXML);
    else if (box == chkSpFlagNLPSpeakPunc)
        SpeakFlags = withFlag(SpeakFlags, ticked, SpeakFlag::NLPSpeakPunc);
}

bool Sayloom::SpeakBtn_Click() {
    const QString text = MainTxtBox->text();
    // Empty text is not a refusal by the voice, so the result is true.
    if (text.isEmpty()) {
        services.messageBox.show(QStringLiteral("当前没有内容，让我朗读什么？"), MsgBox::Information,
                                 MessageTitle::notice());
        MainTxtBox->setFocus();
        return true;
    }
    if (!Voice) {
        UpdateSpeakState(false, Paused);
        return false;
    }
    // Only speech paused while it runs is resumed without a new Speak.
    const bool resuming = Paused && Speaking;
    // A blocking Speak returns once its text is spoken and its events have arrived.
    const bool spokenAlready = !resuming && !(SpeakFlags & SpeakFlag::Async);
    bool ok = true;
    if (!resuming)
        ok = Voice->Speak(text, SpeakFlags);
    // When Paused is set but nothing is speaking, the new text is queued with Speak and Resume
    // follows, so the speech does not start paused.
    if (ok && Paused)
        ok = Voice->Resume();
    if (!ok)
        UpdateSpeakState(false, Paused);
    else
        UpdateSpeakState(!spokenAlready, false);
    if (!ok && (SpeakFlags & SpeakFlag::IsFilename))
        reportNamedFileNotSpoken();
    return ok;
}

void Sayloom::PauseBtn_Click() {
    bool paused = false;
    const QString caption = PauseBtn1->text();
    // The caption decides whether to pause or continue; any other caption does nothing. Without a
    // voice the state still flips.
    if (caption == kPauseCaption) {
        if (Voice)
            Voice->Pause();
        paused = true;
    } else if (caption == kContinueCaption) {
        if (Voice)
            Voice->Resume();
        paused = false;
    } else {
        return;
    }
    UpdateSpeakState(Speaking, paused);
}

void Sayloom::StopBtn_Click() {
    // A Stop during an export is recorded here for menuFileSaveToWave_Click to read once the voice
    // is done.
    exportStopped = exporting;
    if (Voice) {
        // Speaking empty text with PurgeBeforeSpeak drops what is queued, and Resume follows so
        // the voice is not left paused.
        Voice->Speak(QString(), SpeakFlag::PurgeBeforeSpeak);
        if (Paused)
            Voice->Resume();
    }
    UpdateSpeakState(false, false);
}

void Sayloom::SkipBtn_Click() {
    if (!Voice)
        return;
    // Text that toInt16 does not accept gives 0, so "3" skips three sentences and "70000" skips
    // none.
    const int count = Vb::toInt16(Vb::val(SkipTxtBox->text())).value_or(0);
    Voice->Skip(QStringLiteral("Sentence"), count);
}

void Sayloom::UpdateSpeakState(bool speaking, bool paused) {
    menuFileOpenText->setEnabled(!speaking);
    menuFileSpeakWave->setEnabled(!speaking);
    menuFileSaveToWave->setEnabled(!speaking);
    SpeakBtn->setEnabled(true);
    StopBtn->setEnabled(speaking);
    // Skipping is offered only while speech runs and is not paused.
    SkipBtn->setEnabled(speaking && !paused);
    PauseBtn->setEnabled(speaking);
    PauseBtn1->setText(paused ? kContinueCaption : kPauseCaption);
    Speaking = speaking;
    Paused = paused;
}

void Sayloom::showSpokenWord(int start, int length) {
    // An export reports words far faster than anyone can read them, and marking a word lays out
    // its paragraph: the box shows the latest word now and then.
    constexpr int kExportHighlightMs = 250;
    // During an export, a word that comes within 250 ms of the last one shown is kept as the
    // latest pending one, and the timer is armed once for it. For example, with words at 0, 100
    // and 200 ms, the first is selected, and the other two only replace pendingHighlight.
    if (exporting && highlightClock.isValid() && highlightClock.elapsed() < kExportHighlightMs) {
        pendingHighlight = {start, length};
        if (!highlightTimer->isActive())
            highlightTimer->start(kExportHighlightMs);
        return;
    }
    highlightTimer->stop();
    highlightClock.start();
    HighlightSpokenRange(start, length);
}

void Sayloom::HighlightSpokenRange(int start, int length) {
    // The positions then refer to the spoken file, not to the path in the box, so nothing is
    // selected.
    if (chkSpFlagIsFilename->isChecked())
        return;
    MainTxtBox->setSelStart(start);
    MainTxtBox->setSelLength(length);
}
