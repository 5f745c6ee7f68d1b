/*
 * Tests EspeakVoice end to end, both speaking aloud and exporting through SpFileStream. Export
 * runs through a helper process whose program can be given to the constructor, and events are
 * collected by SpeechEvents. Most tests call Speak with Async and poll waitFor until the expected
 * events arrive; a call without Async blocks until its events are delivered. Other tests cover
 * files read through IsFilename, WAV size limits, broken or killed helpers, extreme event values,
 * memory use while playing a large file, a real audio device and phoneme events.
 */
#include "reader/speech/EspeakVoice.h"
#include "reader/speech/SpFileStream.h"
#include "reader/speech/SpeakFlags.h"
#include "reader/speech/SynthesisProtocol.h"
#include "tests/reader/SpeechEvents.h"
#include "tests/reader/Watchdog.h"
#include "tests/reader/WavCheck.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include <signal.h>

namespace {

// Asynchronous plain text: Speak returns at once and events arrive while the speech runs.
constexpr int kAsync = SpeakFlag::Async | SpeakFlag::IsNotXML;

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(voice.initializationError().isEmpty()) << voice.initializationError().toStdString();
    }

    // Words as heard, as the text they select.
    QStringList heardWords(const QString& text) const {
        // Each word event's position and length are UTF-16 units of text, so mid selects the word
        // exactly.
        QStringList words;
        for (const auto& e : events.of(QStringLiteral("word")))
            words.append(text.mid(e.position, e.length));
        return words;
    }

    // Speech is over once an end event has been seen.
    bool ended() const { return events.count(QStringLiteral("end")) > 0; }

    // Exports the text in the format and returns the file's bytes.
    QByteArray exportWav(const QString& text, int format, int flags = SpeakFlag::IsNotXML) {
        // The format is set before Open, and format changes are switched off before the stream is
        // set, so the stream keeps the requested format (with changes allowed the voice resets it,
        // as AllowingFormatChangesGivesTheStreamTheEngineFormat shows). The voice waits until done
        // and releases the stream before Close, so the file is complete when it is read. Every
        // call reuses out.wav.
        auto stream = std::make_shared<SpFileStream>();
        EXPECT_TRUE(stream->setFormatType(format));
        const QString path = folder.file(QStringLiteral("out.wav"));
        EXPECT_TRUE(stream->Open(path));
        voice.setAllowAudioOutputFormatChangesOnNextSet(false);
        EXPECT_TRUE(voice.setAudioOutputStream(stream));
        EXPECT_TRUE(voice.Speak(text, flags));
        EXPECT_TRUE(voice.WaitUntilDone(-1));
        EXPECT_TRUE(voice.setAudioOutput(std::nullopt));
        EXPECT_TRUE(stream->Close());
        return folder.read(QStringLiteral("out.wav"));
    }

    TempFolder folder;
    EspeakVoice voice;
    // Declared after voice, so it is built after the voice it listens to and destroyed before it.
    SpeechEvents events{voice};
};

// Each voice's group (0 en-gb, 1 other English, 2 Mandarin, 3 the rest) may never be lower than
// the one before, and the default voice is the first in the list.
TEST_F(SpeechTest, VoicesComeBritishEnglishFirstThenEnglishThenMandarin) {
    const QList<VoiceToken> voices = voice.GetVoices();
    ASSERT_GT(voices.size(), 10);
    EXPECT_TRUE(voices[0].languages.value(0).startsWith(u"en-gb")) << voices[0].description.toStdString();
    EXPECT_TRUE(voices[0].description.contains(u"en-gb"));
    int lastGroup = 0;
    bool sawMandarin = false;
    for (const VoiceToken& v : voices) {
        const QString lang = v.languages.value(0);
        const int group = lang.startsWith(u"en-gb") ? 0 : lang.startsWith(u"en") ? 1 : v.isMandarin() ? 2 : 3;
        EXPECT_GE(group, lastGroup) << v.description.toStdString();
        lastGroup = group;
        sawMandarin = sawMandarin || v.isMandarin();
    }
    EXPECT_TRUE(sawMandarin);
    EXPECT_EQ(voice.Voice().id, voices[0].id);
}

TEST_F(SpeechTest, WordEventsSelectTheWordsInOrderBetweenStartAndEnd) {
    const QString text = QStringLiteral("Hello world. This is a test.");
    ASSERT_TRUE(voice.Speak(text, kAsync));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(heardWords(text),
              QStringList({QStringLiteral("Hello"), QStringLiteral("world"), QStringLiteral("This"),
                           QStringLiteral("is"), QStringLiteral("a"), QStringLiteral("test")}));
    ASSERT_FALSE(events.events.empty());
    EXPECT_EQ(events.events.front().kind, QStringLiteral("start"));
    EXPECT_EQ(events.events.back().kind, QStringLiteral("end"));
    const auto sentences = events.of(QStringLiteral("sentence"));
    ASSERT_EQ(sentences.size(), 2u);
    EXPECT_EQ(sentences[0].position, 0);
    // "Hello world. " is 13 UTF-16 units, so the second sentence starts at 13.
    EXPECT_EQ(sentences[1].position, 13);
    qint64 last = 0;
    for (const auto& e : events.events) {
        EXPECT_GE(e.offset, last);
        last = e.offset;
    }
    // The words were heard at the pace of the audio, not all at once.
    const auto words = events.of(QStringLiteral("word"));
    // Offsets are bytes of 22 kHz 16-bit mono audio (44100 per second), so 22050 bytes is half a
    // second between the first and last word.
    EXPECT_GT(words.back().offset - words.front().offset, 22050 * 2 / 2);
}

TEST_F(SpeechTest, PositionsCountUtf16UnitsAcrossAccentsChineseAndSurrogatePairs) {
    // The emoji takes two UTF-16 units and \r\n takes two more, so positions after them are
    // counted in UTF-16 units, not code points.
    const QString text = QStringLiteral("😀 Héllo 你好 wörld café.\r\nÇa va?");
    ASSERT_TRUE(voice.Speak(text, kAsync));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const QStringList words = heardWords(text);
    for (const QString& expected : {QStringLiteral("Héllo"), QStringLiteral("wörld"), QStringLiteral("café"),
                                    QStringLiteral("Ça"), QStringLiteral("va")})
        EXPECT_TRUE(words.contains(expected))
            << expected.toStdString() << " in " << words.join(u'|').toStdString();
    for (const auto& e : events.of(QStringLiteral("word"))) {
        EXPECT_GE(e.position, 0);
        EXPECT_LE(e.position + e.length, text.size());
    }
}

TEST_F(SpeechTest, PauseHoldsTheSpeechAndResumeGoesOn) {
    const QString text = QStringLiteral("One two three four five six seven eight nine ten eleven twelve.");
    ASSERT_TRUE(voice.Speak(text, kAsync));
    ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) >= 2; }));
    voice.Pause();
    const int wordsAtPause = events.count(QStringLiteral("word"));
    // A predicate that is never true turns waitFor into a 1.2-second wait.
    waitFor([] { return false; }, 1200);
    // At most the word whose audio was already under way when the pause came.
    EXPECT_LE(events.count(QStringLiteral("word")), wordsAtPause + 1);
    EXPECT_FALSE(ended());
    voice.Resume();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    // After resuming, all twelve words are heard and none is repeated.
    EXPECT_EQ(events.count(QStringLiteral("word")), 12);
}

TEST_F(SpeechTest, SkipJumpsForwardAndBackBySentences) {
    const QString text =
        QStringLiteral("Alpha beta gamma. Delta epsilon zeta. Eta theta iota. Kappa lambda mu.");
    ASSERT_TRUE(voice.Speak(text, kAsync));
    ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) >= 1; }));
    // Skip reports how many sentences it moved; two forward from the first sentence lands on the
    // third, so Delta is never heard before the skip back.
    EXPECT_EQ(voice.Skip(QStringLiteral("Sentence"), 2), 2);
    ASSERT_TRUE(waitFor([&] { return heardWords(text).contains(QStringLiteral("Eta")); }));
    EXPECT_FALSE(heardWords(text).contains(QStringLiteral("Delta")));
    // One sentence back from the third replays the second, so Delta is heard afterwards while
    // Kappa is still heard only once.
    EXPECT_EQ(voice.Skip(QStringLiteral("Sentence"), -1), -1);
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const QStringList words = heardWords(text);
    EXPECT_TRUE(words.contains(QStringLiteral("Delta"))) << words.join(u'|').toStdString();
    EXPECT_EQ(words.count(QStringLiteral("Kappa")), 1);
    EXPECT_EQ(events.count(QStringLiteral("end")), 1);
    // Once the speech has ended, skipping by Word gives no value.
    EXPECT_FALSE(voice.Skip(QStringLiteral("Word"), 1).has_value());
}

TEST_F(SpeechTest, PurgeDropsWhatWasSaidAndQueued) {
    const QString first = QStringLiteral("This first text is long enough to be cut off in the middle of it.");
    ASSERT_TRUE(voice.Speak(first, kAsync));
    ASSERT_TRUE(voice.Speak(QStringLiteral("Queued text."), kAsync));
    ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) >= 1; }));
    // Streams are numbered by Speak call, 1 to 3. Purging cuts stream 1 short, drops queued stream
    // 2 before it starts, and speaks stream 3.
    ASSERT_TRUE(voice.Speak(QStringLiteral("Second."), kAsync | SpeakFlag::PurgeBeforeSpeak));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    // A short wait lets late events of the purged streams show up if any were still coming.
    waitFor([] { return false; }, 300);
    const auto ends = events.of(QStringLiteral("end"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].stream, 3);
    for (const auto& w : events.of(QStringLiteral("word")))
        EXPECT_TRUE(w.stream == 1 || w.stream == 3);
    // The first text alone has 15 words, so fewer than 8 in total shows it was cut off.
    EXPECT_LT(events.count(QStringLiteral("word")), 8);
}

TEST_F(SpeechTest, BlockingSpeakReturnsWhenSpokenWithItsEventsDelivered) {
    // Without Async, Speak returns only after the speech and its events are delivered.
    ASSERT_TRUE(voice.Speak(QStringLiteral("Short one."), SpeakFlag::IsNotXML));
    EXPECT_EQ(events.count(QStringLiteral("word")), 2);
    EXPECT_TRUE(ended());
}

TEST_F(SpeechTest, MarkupVoiceChangesAreReported) {
    const QString text = QStringLiteral(R"(<speak>Hello <voice name="en-us">world</voice> again.</speak>)");
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::Async | SpeakFlag::IsXML));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const auto changes = events.of(QStringLiteral("voice"));
    // One change to the en-US voice and one back to the default voice at </voice>.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].voice.endsWith(u"en-US", Qt::CaseInsensitive)) << changes[0].voice.toStdString();
    EXPECT_EQ(changes[1].voice, voice.Voice().id);
    EXPECT_EQ(heardWords(text),
              QStringList({QStringLiteral("Hello"), QStringLiteral("world"), QStringLiteral("again")}));
}

TEST_F(SpeechTest, MarkupAfterAnEarlierUtteranceReportsOnlyItsWords) {
    ASSERT_TRUE(voice.Speak(QStringLiteral("Hello world. This is a test."), SpeakFlag::IsNotXML));
    // Events of the first utterance are cleared, so the word positions checked next belong only to
    // the markup.
    events.events.clear();
    const QString text = QStringLiteral(R"(<speak>Hello <voice name="en-us">world</voice> again.</speak>)");
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::IsXML));
    EXPECT_EQ(heardWords(text),
              QStringList({QStringLiteral("Hello"), QStringLiteral("world"), QStringLiteral("again")}));
    EXPECT_EQ(events.count(QStringLiteral("voice")), 2);
}

TEST_F(SpeechTest, FileNameFlagReadsTextFilesAndPlaysWavFiles) {
    // A text file whose bytes, given in hex, are not ASCII between two English words.
    folder.write(QStringLiteral("gb.txt"),
                 QByteArray("Hello ") + QByteArray::fromHex("c4e3bac3") + " there.");
    ASSERT_TRUE(voice.Speak(folder.file(QStringLiteral("gb.txt")), kAsync | SpeakFlag::IsFilename));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_GE(events.count(QStringLiteral("word")), 2);

    const QByteArray wav = exportWav(QStringLiteral("Hello world."), 8); // 11 kHz 8-bit mono
    folder.write(QStringLiteral("play.wav"), wav);
    events.events.clear();
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(voice.Speak(folder.file(QStringLiteral("play.wav")), kAsync | SpeakFlag::IsFilename));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(events.count(QStringLiteral("word")), 0);
    // Data bytes after the 44-byte header divided by 11025 bytes per second, in hundredths: 11025
    // data bytes give 100, one second.
    const qint64 seconds100 = (wav.size() - 44) * 100 / 11025;
    const auto end = events.of(QStringLiteral("end"));
    ASSERT_EQ(end.size(), 1u);
    // Played in the device stream's own format, 22 kHz 16-bit mono.
    EXPECT_NEAR(double(end[0].offset) / (22050 * 2), seconds100 / 100.0, 0.1);
    // Wall time at least the file's length less 200 ms shows the file was played in real time, not
    // dumped at once.
    EXPECT_GE(timer.elapsed(), seconds100 * 10 - 200);

    // A file that does not exist is refused by Speak itself.
    EXPECT_FALSE(voice.Speak(folder.file(QStringLiteral("missing.txt")), kAsync | SpeakFlag::IsFilename));
}

TEST_F(SpeechTest, WavExportInEveryFormatHasAValidHeaderLengthAndSamples) {
    const QString text = QStringLiteral("Hello world. This is a test.");
    // The 22 kHz 16-bit mono export is the reference every format is compared with.
    const WavInfo reference = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono));
    ASSERT_TRUE(reference.valid);
    const double seconds = reference.seconds();
    ASSERT_GT(seconds, 1.0);
    for (const AudioFormat& f : AudioFormats::all()) {
        SCOPED_TRACE(f.name().toStdString());
        const WavInfo wav = parseWav(exportWav(text, f.type));
        ASSERT_TRUE(wav.valid);
        EXPECT_EQ(wav.sampleRate, f.sampleRate);
        EXPECT_EQ(wav.channels, f.channels);
        EXPECT_EQ(wav.bits, f.bitsPerSample);
        EXPECT_EQ(wav.byteRate, f.bytesPerSecond());
        EXPECT_EQ(wav.blockAlign, f.bytesPerFrame());
        // sizesAgree, channelsEqual, peak and mean come from parseWav; the checks ask for
        // consistent header sizes, the same samples in each channel, audible speech and no DC
        // offset.
        EXPECT_TRUE(wav.sizesAgree);
        EXPECT_NEAR(wav.seconds(), seconds, 0.05);
        EXPECT_TRUE(wav.channelsEqual);
        EXPECT_GT(wav.peak, 0.2);
        EXPECT_LE(std::abs(wav.mean), 0.02);
    }
}

TEST_F(SpeechTest, RateSpansAThirdToThreeTimesTheNormalSpeed) {
    const QString text =
        QStringLiteral("The quick brown fox jumps over the lazy dog. It was not amused at all.");
    const double normal = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).seconds();
    // Rate 10 should give about three times the speed and -10 about a third, each with a tolerance
    // of 0.9.
    voice.setRate(10);
    const double fast = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).seconds();
    voice.setRate(-10);
    const double slow = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).seconds();
    EXPECT_NEAR(normal / fast, 3.0, 0.9);
    EXPECT_NEAR(slow / normal, 3.0, 0.9);
    // Rates outside -10..10 are clamped: -40 reads back as -10.
    voice.setRate(-40);
    EXPECT_EQ(voice.Rate(), -10);
}

TEST_F(SpeechTest, VolumeScalesTheSamples) {
    const QString text = QStringLiteral("Volume test.");
    const double full = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).peak;
    // Volume 25 must bring the peak below half of full volume, and 0 must give near silence.
    voice.setVolume(25);
    const double quiet = parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).peak;
    EXPECT_LT(quiet, full * 0.5);
    voice.setVolume(0);
    EXPECT_LT(parseWav(exportWav(text, AudioFormats::k22kHz16BitMono)).peak, 0.01);
}

TEST_F(SpeechTest, FailedExportLeavesTheOldFileAndAnUnclosedStreamWritesNothing) {
    folder.write(QStringLiteral("keep.wav"), "old");
    {
        // The stream is set and spoken into but never closed; when this scope ends it is destroyed
        // while keep.wav still has its old bytes.
        auto stream = std::make_shared<SpFileStream>();
        ASSERT_TRUE(stream->Open(folder.file(QStringLiteral("keep.wav"))));
        ASSERT_TRUE(voice.setAudioOutputStream(stream));
        ASSERT_TRUE(voice.Speak(QStringLiteral("Gone."), SpeakFlag::IsNotXML));
        ASSERT_TRUE(voice.setAudioOutput(std::nullopt));
    }
    EXPECT_EQ(folder.read(QStringLiteral("keep.wav")), QByteArray("old"));
    SpFileStream stream;
    // Open fails when the folder does not exist.
    EXPECT_FALSE(stream.Open(folder.file(QStringLiteral("no/such/folder/x.wav"))));
    EXPECT_FALSE(stream.Open(folder.file(QStringLiteral("x.wav")), 2));
    // Close fails on a stream that was never opened.
    EXPECT_FALSE(stream.Close());
}

TEST_F(SpeechTest, AllowingFormatChangesGivesTheStreamTheEngineFormat) {
    // The voice's own default stream is used here.
    auto stream = voice.AudioOutputStream();
    voice.setAllowAudioOutputFormatChangesOnNextSet(false);
    ASSERT_TRUE(stream->setFormatType(39));
    // With changes switched off, setting the stream keeps format 39.
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    EXPECT_EQ(voice.AudioOutputStream()->formatType(), 39);
    voice.setAllowAudioOutputFormatChangesOnNextSet(true);
    // With changes switched on, setting the same stream gives it the engine's 22 kHz 16-bit mono
    // format.
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    EXPECT_EQ(voice.AudioOutputStream()->formatType(), AudioFormats::k22kHz16BitMono);
    EXPECT_FALSE(stream->setFormatType(40));
}

// What espeak-ng's command line makes of the plain text with the voice: a library that has spoken
// nothing before.
QByteArray commandLineWav(const TempFolder& folder, const QString& voiceId, const QString& text) {
    // Runs the espeak-ng command line with -v for the voice and -w for the output file, waits up
    // to a minute, and returns the file's bytes.
    const QString path = folder.file(QStringLiteral("cli.wav"));
    QProcess cli;
    cli.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voiceId, QStringLiteral("-w"), path, text});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return folder.read(QStringLiteral("cli.wav"));
}

TEST_F(SpeechTest, ExportsOfTheSameTextAreTheSameWhateverWasSaidBefore) {
    const QString plain = QStringLiteral(
        "Hello there, my friend. This is a test, with clauses; and more. Another sentence here!");
    const QString markup = QStringLiteral(
        R"(<speak>Hello <voice name="en-us">world, over there</voice>. <prosody rate="fast">Quickly, now.</prosody>)"
        R"( Again, slowly.</speak>)");
    // The first export must match the command line's output byte for byte, so the library starts
    // from the same state as a fresh run.
    const QByteArray firstPlain = exportWav(plain, AudioFormats::k22kHz16BitMono);
    // More than 3 seconds of 22 kHz 16-bit audio, so an empty or cut-off file cannot pass.
    ASSERT_GT(firstPlain.size(), 22050 * 2 * 3);
    EXPECT_EQ(firstPlain, commandLineWav(folder, voice.Voice().id, plain));
    const QByteArray firstMarkup = exportWav(markup, AudioFormats::k22kHz16BitMono, SpeakFlag::IsXML);
    ASSERT_GT(firstMarkup.size(), 22050 * 2 * 2);

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // Each step may leave state in the engine; after each one both exports must still equal the
    // first ones byte for byte.
    const std::vector<Step> before = {
        {"nothing", [] {}},
        {"the text spoken aloud", [&] { ASSERT_TRUE(voice.Speak(plain, SpeakFlag::IsNotXML)); }},
        {"markup spoken aloud", [&] { ASSERT_TRUE(voice.Speak(markup, SpeakFlag::IsXML)); }},
        {"another text exported faster",
         [&] {
             voice.setRate(4);
             exportWav(QStringLiteral("Something else, said at another speed."),
                       AudioFormats::k22kHz16BitMono);
             // The rate is put back to 0, so the following exports use the same rate as the first
             // ones.
             voice.setRate(0);
         }},
        {"the markup exported", [&] { exportWav(markup, AudioFormats::k22kHz16BitMono, SpeakFlag::IsXML); }},
    };
    for (const Step& step : before) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_TRUE(exportWav(plain, AudioFormats::k22kHz16BitMono) == firstPlain);
        EXPECT_TRUE(exportWav(markup, AudioFormats::k22kHz16BitMono, SpeakFlag::IsXML) == firstMarkup);
    }
}

// A program to use as the export helper, and the case name.
struct BrokenHelper {
    const char* name;
    const char* program;
};

class SpeechBrokenHelper : public ::testing::TestWithParam<BrokenHelper> {};

// A helper that cannot start, ends at once or sends what is no frame fails the export, and no file
// appears; speech aloud does not need it.
TEST_P(SpeechBrokenHelper, FailsTheExportAndLeavesNoFile) {
    TempFolder folder;
    // The second argument is the helper program the voice runs for exports.
    EspeakVoice voice(nullptr, QString::fromLatin1(GetParam().program));
    auto stream = std::make_shared<SpFileStream>();
    const QString path = folder.file(QStringLiteral("out.wav"));
    ASSERT_TRUE(stream->Open(path));
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    // Speak itself still returns true; the failure is recorded on the stream, Close fails and no
    // file is left behind.
    ASSERT_TRUE(voice.Speak(QStringLiteral("Hello world. This is a test."), SpeakFlag::IsNotXML));
    EXPECT_FALSE(stream->failure().isEmpty());
    EXPECT_FALSE(stream->Close());
    EXPECT_FALSE(QFileInfo::exists(path));

    // With the stream released, speech aloud works and delivers both words.
    ASSERT_TRUE(voice.setAudioOutput(std::nullopt));
    SpeechEvents events(voice);
    ASSERT_TRUE(voice.Speak(QStringLiteral("Short one."), SpeakFlag::IsNotXML));
    EXPECT_EQ(events.count(QStringLiteral("word")), 2);
}

// The helper is either not there, exits at once, echoes its input back instead of frames, or
// writes an endless stream of lines that are no frames.
INSTANTIATE_TEST_SUITE_P(Programs, SpeechBrokenHelper,
                         ::testing::Values(BrokenHelper{"Missing", "/nonexistent/sayloom-speech"},
                                           BrokenHelper{"EndsAtOnce", "/bin/false"},
                                           BrokenHelper{"EchoesTheRequest", "/bin/cat"},
                                           BrokenHelper{"SendsNoFrames", "/usr/bin/yes"}),
                         [](const ::testing::TestParamInfo<BrokenHelper>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpeechHelperInput, AHelperThatEndsWithoutReadingALongRequestFailsTheExport) {
    TempFolder folder;
    // /bin/true exits without reading anything.
    EspeakVoice voice(nullptr, QStringLiteral("/bin/true"));
    auto stream = std::make_shared<SpFileStream>();
    ASSERT_TRUE(stream->Open(folder.file(QStringLiteral("out.wav"))));
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    // Far more than a pipe holds: writing it to a helper that is gone must not end this process.
    QString text;
    // 20000 times "Word " is 100000 characters.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("Word ");
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::IsNotXML));
    EXPECT_FALSE(stream->failure().isEmpty());
    EXPECT_FALSE(stream->Close());
}

// The children of this process's threads: the helper is started by the engine's thread.
std::vector<int> childProcesses() {
    std::vector<int> children;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : list.readAll().split(' ')) {
            if (pid.trimmed().toInt() > 0)
                children.push_back(pid.trimmed().toInt());
        }
    }
    return children;
}

// A long export under way in its helper process.
class SpeechHelper : public ::testing::Test {
protected:
    // 200 sentences of 10 words each. Waiting for the first word ensures the helper is running
    // when a test begins.
    void SetUp() override {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("This sentence is one of many in a long text. ");
        ASSERT_TRUE(stream->Open(path));
        ASSERT_TRUE(voice.setAudioOutputStream(stream));
        ASSERT_TRUE(voice.Speak(text, SpeakFlag::Async | SpeakFlag::IsNotXML));
        ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) > 0; }));
    }

    TempFolder folder;
    EspeakVoice voice;
    SpeechEvents events{voice};
    std::shared_ptr<SpFileStream> stream = std::make_shared<SpFileStream>();
    // Initialised from folder, which is declared earlier and so already exists.
    const QString path = folder.file(QStringLiteral("out.wav"));
};

TEST_F(SpeechHelper, KilledDuringAnExportFailsIt) {
    // The only child process is the helper.
    const std::vector<int> helpers = childProcesses();
    ASSERT_EQ(helpers.size(), 1u);
    ASSERT_EQ(::kill(helpers[0], SIGKILL), 0);
    ASSERT_TRUE(voice.WaitUntilDone(60000));
    EXPECT_EQ(events.count(QStringLiteral("end")), 1);
    // Fewer than all 2000 words shows the export stopped early, while one end event still closes
    // it.
    EXPECT_LT(events.count(QStringLiteral("word")), 200 * 10);
    EXPECT_FALSE(stream->failure().isEmpty());
    EXPECT_FALSE(stream->Close());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SpeechHelper, EndsWhenTheExportIsPurged) {
    ASSERT_EQ(childProcesses().size(), 1u);
    // Speaking empty text with PurgeBeforeSpeak stops the export, so nothing is left to wait for
    // and the helper must be gone within 5 seconds.
    ASSERT_TRUE(voice.Speak(QString(), SpeakFlag::PurgeBeforeSpeak));
    EXPECT_TRUE(voice.WaitUntilDone(0));
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }, 5000));
}

TEST(SpeechEngine, ASecondVoiceMadeDuringSpeechIsRefusedAtOnce) {
    {
        EspeakVoice first;
        SpeechEvents events(first);
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("This sentence is one of many in a long text. ");
        ASSERT_TRUE(first.Speak(text, kAsync));
        // Once a word is heard the engine is inside the text, waiting for this thread to take its audio.
        ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) > 0; }));
        // The second voice is constructed between the watchdog's creation and advance.
        Watchdog watchdog(20);
        EspeakVoice second;
        watchdog.advance();
        // The engine is busy with the first voice, so the second reports an initialization error
        // and refuses to speak, while the first keeps producing words.
        EXPECT_FALSE(second.initializationError().isEmpty());
        EXPECT_FALSE(second.Speak(QStringLiteral("Hello."), kAsync));
        const int heard = events.count(QStringLiteral("word"));
        EXPECT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) > heard; }));
    }
    // Once the first voice is destroyed, a new voice initialises normally.
    EspeakVoice later;
    EXPECT_TRUE(later.initializationError().isEmpty()) << later.initializationError().toStdString();
}

TEST(SpeechWavSize, RiffSizesIncludeThePaddingAndNeverWrap) {
    // The RIFF size is 36 plus the data size rounded up to even: 0 gives 36 and 3 gives 4 + 36 =
    // 40.
    EXPECT_EQ(SpFileStream::riffSize(0), 36u);
    EXPECT_EQ(SpFileStream::riffSize(3), 40u);
    // 0xFFFFFFD9 pads to 0xFFFFFFDA, and adding 36 gives 0xFFFFFFFE, the largest size that fits.
    // 0xFFFFFFDB pads to 0xFFFFFFDC, and adding 36 would wrap past 32 bits, so there is no value.
    EXPECT_EQ(SpFileStream::riffSize(0xFFFFFFD9LL), 0xFFFFFFFEu);
    EXPECT_EQ(SpFileStream::riffSize(0xFFFFFFDALL), 0xFFFFFFFEu);
    EXPECT_EQ(SpFileStream::riffSize(0xFFFFFFDBLL), std::nullopt);
    EXPECT_EQ(SpFileStream::riffSize(0xFFFFFFDCLL), std::nullopt);
    EXPECT_EQ(SpFileStream::riffSize(0x100000000LL), std::nullopt);
    // kMaxDataBytes is the last size refusal accepts; one byte more is refused with a reason.
    EXPECT_TRUE(SpFileStream().refusal(SpFileStream::kMaxDataBytes).isEmpty());
    EXPECT_FALSE(SpFileStream().refusal(SpFileStream::kMaxDataBytes + 1).isEmpty());
}

TEST(SpeechWavSize, AnExportStopsAsSoonAsTheFileWouldPassItsLimit) {
    TempFolder folder;
    EspeakVoice voice;
    SpeechEvents events(voice);
    // Room for 27 seconds of audio where the text takes about 45: too little, though not clearly so
    // before it is spoken.
    auto stream = std::make_shared<SpFileStream>(22050 * 2 * 27);
    const QString path = folder.file(QStringLiteral("out.wav"));
    ASSERT_TRUE(stream->Open(path));
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("This sentence is one of several in a text far too long for the file. ");
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::IsNotXML));
    EXPECT_EQ(events.count(QStringLiteral("end")), 1);
    EXPECT_GT(events.count(QStringLiteral("word")), 0);
    EXPECT_LT(events.count(QStringLiteral("word")), 12 * 14);
    // The failure text mentions 4 GB even though this stream's own limit is far lower.
    EXPECT_TRUE(stream->failure().contains(QStringLiteral("4 GB"))) << stream->failure().toStdString();
    EXPECT_FALSE(stream->Close());
    // Nothing is left in the folder, hidden files included.
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }, 10000));
    // The voice speaks on.
    ASSERT_TRUE(voice.setAudioOutput(std::nullopt));
    const int before = events.count(QStringLiteral("word"));
    ASSERT_TRUE(voice.Speak(QStringLiteral("Short one."), SpeakFlag::IsNotXML));
    EXPECT_EQ(events.count(QStringLiteral("word")), before + 2);
}

TEST(SpeechHelperValues, ExtremeEventValuesStayInsideTheText) {
    TempFolder folder;
    const std::vector<std::int16_t> samples(22050, 0);
    // Each event carries INT_MIN or INT_MAX in its numeric fields. Together with one second of
    // silence, they are written as one frame block followed by the end frame.
    const std::vector<EngineEvent> extremes = {
        {EngineEvent::Kind::Sentence, INT_MIN, INT_MIN, INT_MIN, INT_MAX, {}},
        {EngineEvent::Kind::Word, INT_MIN, INT_MIN, INT_MAX, 0, {}},
        {EngineEvent::Kind::Word, 10, 3, INT_MAX, 0, {}},
        {EngineEvent::Kind::Word, 20, INT_MAX, INT_MIN, 0, {}},
        {EngineEvent::Kind::Word, INT_MAX, 7, 5, 0, {}},
        {EngineEvent::Kind::Sentence, INT_MAX, INT_MAX, INT_MAX, INT_MIN, {}},
    };
    folder.write(QStringLiteral("frames.bin"),
                 SynthesisFrames::block(extremes, samples.data(), samples.size()) + SynthesisFrames::end());
    // The helper script reads and discards its request, then writes the prepared frames in place
    // of the engine's output.
    folder.write(QStringLiteral("helper.sh"), "#!/bin/sh\ncat >/dev/null\nexec cat '" +
                                                  folder.file(QStringLiteral("frames.bin")).toUtf8() + "'\n");
    const QString helper = folder.file(QStringLiteral("helper.sh"));
    QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EspeakVoice voice(nullptr, helper);
    SpeechEvents events(voice);
    auto stream = std::make_shared<SpFileStream>();
    ASSERT_TRUE(stream->Open(folder.file(QStringLiteral("out.wav"))));
    ASSERT_TRUE(voice.setAudioOutputStream(stream));
    const QString text = QStringLiteral("Hello world, again.");
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::IsNotXML));
    // The export succeeds; only the reported positions and lengths must be clamped into the text.
    EXPECT_TRUE(stream->Close()) << stream->failure().toStdString();
    const auto words = events.of(QStringLiteral("word"));
    EXPECT_GE(words.size(), 2u);
    for (const auto& e : words) {
        EXPECT_GE(e.position, 0);
        EXPECT_GE(e.length, 0);
        EXPECT_LE(e.position + e.length, text.size());
    }
}

// The bytes of a WAV file whose format chunk says `tag`, `bits` and `channels`; `declared` data
// bytes in the header, `actual` bytes after it.
QByteArray wavBytes(quint16 tag, int bits, int channels, quint32 declared, int actual, int rate = 22050) {
    // The data after the header is filled with space bytes.
    return wavHeader(tag, bits, channels, declared, rate) + QByteArray(actual, '\x20');
}

QByteArray randomBytes(int n) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(5);
    QByteArray b(n, 0);
    for (char& c : b)
        c = char(random());
    return b;
}

// A file that Speak with IsFilename must refuse, the name it is written under, and its bytes.
struct BadFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
};

class SpeechBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SpeechBadFile, IsRefusedWithAReasonAndNothingSpoken) {
    TempFolder folder;
    EspeakVoice voice;
    SpeechEvents events(voice);
    folder.write(QString::fromLatin1(GetParam().fileName), GetParam().bytes);
    // The refusal comes from Speak itself even with Async, with a reason in errorDescription. No
    // event arrives within 200 ms and nothing is left pending.
    EXPECT_FALSE(voice.Speak(folder.file(QString::fromLatin1(GetParam().fileName)),
                             SpeakFlag::Async | SpeakFlag::IsFilename));
    EXPECT_FALSE(voice.errorDescription().isEmpty());
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(voice.WaitUntilDone(0));
}

// The files are empty, cut short, in sample formats other than 8- or 16-bit PCM, or not WAV at all
// under a .wav name.
INSTANTIATE_TEST_SUITE_P(
    Files, SpeechBadFile,
    ::testing::Values(BadFile{"EmptyWav", "empty.wav", {}}, BadFile{"EmptyText", "empty.txt", {}},
                      BadFile{"HeaderOnly", "header.wav", wavBytes(1, 16, 1, 0, 0)},
                      BadFile{"Truncated", "cut.wav", wavBytes(1, 16, 1, 100000, 1000)},
                      BadFile{"CutInTheHeader", "short.wav", wavBytes(1, 16, 1, 0, 0).left(30)},
                      BadFile{"Float", "float.wav", wavBytes(3, 32, 1, 4000, 4000)},
                      BadFile{"TwentyFourBit", "24.wav", wavBytes(1, 24, 2, 6000, 6000)},
                      BadFile{"MuLaw", "ulaw.wav", wavBytes(7, 8, 1, 4000, 4000)},
                      BadFile{"RandomBytesNamedWav", "noise.wav", randomBytes(5000)},
                      BadFile{"TextNamedWav", "text.wav", QByteArray("Hello there, I am text.")},
                      BadFile{"RandomBytes", "noise.bin", randomBytes(5000)}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Reads this process's resident memory in kB from the VmRSS line of /proc/self/status, or returns
// -1 when it cannot.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

TEST(SpeechWavPlayback, ALargeFilePlaysInBoundedMemory) {
    TempFolder folder;
    // Twenty minutes of 48 kHz 16-bit stereo: about 220 MB.
    const int bytes = 48000 * 4 * 60 * 20;
    {
        QFile f(folder.file(QStringLiteral("long.wav")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wavBytes(1, 16, 2, quint32(bytes), 0, 48000));
        const QByteArray block(1 << 20, '\x01');
        // Written in 1 MiB blocks; the last write takes only what is left.
        for (int written = 0; written < bytes; written += block.size())
            ASSERT_EQ(f.write(block.constData(), qMin<qint64>(block.size(), bytes - written)),
                      qMin<qint64>(block.size(), bytes - written));
    }
    EspeakVoice voice;
    SpeechEvents events(voice);
    const long before = residentKilobytes();
    ASSERT_GT(before, 0);
    ASSERT_TRUE(
        voice.Speak(folder.file(QStringLiteral("long.wav")), SpeakFlag::Async | SpeakFlag::IsFilename));
    long peak = residentKilobytes();
    // The resident memory is sampled until the start event and for half a second of playback after
    // it.
    ASSERT_TRUE(waitFor([&] {
        peak = std::max(peak, residentKilobytes());
        return events.count(QStringLiteral("start")) > 0;
    }));
    waitFor(
        [&] {
            peak = std::max(peak, residentKilobytes());
            return false;
        },
        500);
    // Growth must stay under 64 MiB, far below the file's size, so the file cannot have been read
    // whole.
    EXPECT_LT(peak - before, 64 * 1024) << "kB";
    EXPECT_EQ(events.count(QStringLiteral("end")), 0);
    // The empty purge stops the twenty-minute playback so the test can end.
    ASSERT_TRUE(voice.Speak({}, SpeakFlag::PurgeBeforeSpeak));
}
} // namespace

namespace {

// Speech through a real audio device, when there is one (the real-audio script provides a null sink).
TEST(RealAudio, PlayedTimeStopsWhilePaused) {
    EspeakVoice voice;
    ASSERT_TRUE(voice.initializationError().isEmpty());
    // The test is skipped when there is no output device.
    if (voice.GetAudioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output device";
    SpeechEvents events(voice);
    ASSERT_TRUE(voice.setAudioOutput(voice.GetAudioOutputs().first()));
    const QString text = QStringLiteral("One two three four five six seven eight nine ten.");
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(voice.Speak(text, SpeakFlag::Async | SpeakFlag::IsNotXML));
    ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("word")) >= 3; }));
    voice.Pause();
    const int atPause = events.count(QStringLiteral("word"));
    waitFor([] { return false; }, 1500);
    // At most the word already under way when the pause came may still arrive.
    EXPECT_LE(events.count(QStringLiteral("word")), atPause + 1);
    voice.Resume();
    ASSERT_TRUE(waitFor([&] { return events.count(QStringLiteral("end")) > 0; }));
    EXPECT_EQ(events.count(QStringLiteral("word")), 10);
    // The speech took its own length plus the pause.
    const double seconds = double(events.of(QStringLiteral("end"))[0].offset) / (22050 * 2);
    // The wall time must cover the audio's length plus the 1.5-second pause, less 300 ms of slack.
    EXPECT_GE(timer.elapsed(), qint64((seconds + 1.5) * 1000) - 300);
}

} // namespace

namespace {

TEST(SpeechPhonemes, ArriveWhenSomeoneListens) {
    EspeakVoice voice;
    int phonemes = 0;
    // The handler counts each Phoneme signal and checks that its text is not empty.
    QObject::connect(&voice, &SpeechVoice::Phoneme, &voice, [&](int, qint64, const QString& p) {
        EXPECT_FALSE(p.isEmpty());
        ++phonemes;
    });
    ASSERT_TRUE(voice.Speak(QStringLiteral("Hello world."), SpeakFlag::IsNotXML));
    // "Hello world." yields at least six phonemes once a handler is connected.
    EXPECT_GE(phonemes, 6);
}

} // namespace
