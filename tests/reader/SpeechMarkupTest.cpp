/*
 * Checks how SpeechMarkup turns marked-up text into the text the engine gets, and how positions in
 * that text lead back to the original. Table-driven cases compare translate's engine text for each
 * input with the expected text. A separate test checks the position map and the voice marks
 * against the original text. SpokenWords passes engine word reports through map.spokenWord and
 * compares the original words they select. MarkupAttack speaks markup through EspeakVoice into a
 * WAV file in a temporary folder, to show that audio elements never make the engine read, run or
 * mix in a named file.
 */
#include "reader/speech/SpeechMarkup.h"
#include "reader/speech/EspeakVoice.h"
#include "reader/speech/SpFileStream.h"
#include "reader/speech/SpeakFlags.h"
#include "tests/reader/WavCheck.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The voices translate may switch to; a voice's index in this list is what a voice mark reports,
// so en-us is index 1. The third member of each token holds the language names that a name or
// xml:lang attribute is matched against.
const QList<VoiceToken> kVoices{
    {QStringLiteral("gmw/en"), QStringLiteral("English (Great Britain) - en-gb"), {QStringLiteral("en-gb")}},
    {QStringLiteral("gmw/en-US"), QStringLiteral("English (America) - en-us"), {QStringLiteral("en-us")}},
    {QStringLiteral("sit/cmn"), QStringLiteral("Chinese (Mandarin) - cmn"), {QStringLiteral("cmn")}}};

// One translation case: name becomes the gtest case name, input is the marked-up text, engine is
// the exact text translate must produce.
struct MarkupCase {
    const char* name;
    const char* input;
    const char* engine;
};

class SpeechMarkupTranslation : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(SpeechMarkupTranslation, KeepsOnlyTheElementsItTranslates) {
    // translate gets the whole voice list here, so name="en-us" and name="cmn" resolve while any
    // other name does not.
    const EngineText out = SpeechMarkup::translate(QString::fromUtf8(GetParam().input), kVoices, 0);
    EXPECT_EQ(out.text.toStdString(), GetParam().engine);
}

// SAPI elements become SSML in these cases. absspeed 10 becomes rate 300% and speed -10 becomes
// 33%, the two ends of the rate range. absmiddle -2 becomes pitch -10%. Anything not recognised,
// such as audio, say-as, p and sub, leaves only its text. Every lone < or & is escaped so the
// engine sees it as text.
const MarkupCase kMarkupCases[] = {
    {"AudioDroppedTextKept", R"m(<speak><audio src="/etc/passwd">alt</audio>x</speak>)m", "altx"},
    {"AudioShellNameDropped", R"m(<audio src='a$(touch X).wav'/>hi)m", "hi"},
    {"UnknownElementsDropped",
     R"m(<say-as interpret-as="characters">ab</say-as> <p>c</p><sub alias="d">e</sub>)m", "ab ce"},
    {"CommentsAndDeclarationsDropped", R"m(<?xml version="1.0"?><!DOCTYPE x><!-- <audio src="y"/> -->a)m",
     "a"},
    {"CdataIsText", R"m(<![CDATA[<audio src="z"/> & b]]>)m", "&lt;audio src=\"z\"/> &amp; b"},
    {"LooseAngleAndAmpersandAreText", "a < b & c &amp; d &#60; e", "a &lt; b &amp; c &amp; d &#60; e"},
    {"UnfinishedTagIsText", R"m(x <audio src="q)m", "x &lt;audio src=\"q"},
    {"SsmlVoiceByName", R"m(<voice name="en-us" onload="x">w</voice>)m",
     R"m(<voice xml:lang="en-us">w</voice>)m"},
    {"SsmlVoiceByLanguage", R"m(<voice xml:lang="cmn" gender="female">w</voice>)m",
     R"m(<voice xml:lang="cmn" gender="female">w</voice>)m"},
    {"SapiVoiceRequired", R"m(<voice required="Language=409">w</voice>)m",
     R"m(<voice xml:lang="en-us">w</voice>)m"},
    {"UnknownVoiceKeepsText", R"m(<voice name="nobody">w</voice>)m", "w"},
    {"SapiRate", R"m(<rate absspeed="10">f</rate>)m", R"m(<prosody rate="300%">f</prosody>)m"},
    {"SapiEmptyRateHoldsToTheEnd", R"m(a<rate speed="-10"/>b)m", R"m(a<prosody rate="33%">b</prosody>)m"},
    {"SapiVolumeAndPitch", R"m(<volume level="50"><pitch absmiddle="-2">v</pitch></volume>)m",
     R"m(<prosody volume="50"><prosody pitch="-10%">v</prosody></prosody>)m"},
    {"SsmlProsodyCheckedValues", R"m(<prosody rate="fast" volume="x$(id)" pitch="+5st">p</prosody>)m",
     R"m(<prosody rate="fast" pitch="+5st">p</prosody>)m"},
    {"SilenceAndBreak", R"m(a<silence msec="500"/>b<break time="1s" strength="bogus"/>c)m",
     R"m(a<break time="500ms"/>b<break time="1s"/>c)m"},
    {"EmphasisAndBookmarks", R"m(<emph>e</emph><bookmark mark="m1"/><mark name="bad name"/>)m",
     R"m(<emphasis>e</emphasis><mark name="m1"/>)m"},
    {"UnclosedElementsCloseAtTheEnd", R"m(<emphasis><voice name="cmn">z)m",
     R"m(<emphasis><voice xml:lang="cmn">z</voice></emphasis>)m"},
    {"StrayClosingTagDropped", R"m(a</voice></emphasis>b)m", "ab"},
    {"ClosingTagOfNoOpenElementDropped", R"m(<emphasis>a</b>b</emphasis>c)m", "<emphasis>ab</emphasis>c"},
    {"CommentsOneAfterAnother", "<!--x-->y<!--z-->w<!--v", "yw&lt;!--v"},
    {"UnclosedOpenersAreText", "<![CDATA[a<![CDATA[b<?c<!d", "&lt;![CDATA[a&lt;![CDATA[b&lt;?c&lt;!d"},
    {"CdataAfterCdata", "<![CDATA[a]]>b<![CDATA[&]]>", "ab&amp;"},
    {"CharacterReferences", "&#x4e2d;&#X41;&#1234567;&#12345678;&#;&ampx &lt &quot;&apos;&gt;",
     "&#x4e2d;&amp;#X41;&#1234567;&amp;#12345678;&amp;#;&amp;ampx &amp;lt &quot;&apos;&gt;"},
    {"QuotesOneAfterAnother", R"m(<a b="<c d='>"><emph level='x"'>e</emph>f<voice name="en-us>)m",
     R"m(<emphasis>e</emphasis>f&lt;voice name="en-us>)m"},
};

// Each case is named after its name field, so those names must be unique gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, SpeechMarkupTranslation, ::testing::ValuesIn(kMarkupCases),
                         [](const ::testing::TestParamInfo<MarkupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpeechMarkup, PositionsAndVoiceChangesPointIntoTheOriginalText) {
    // The emoji is one code point but two UTF-16 units, so after it the engine's code point
    // indexes and the original's UTF-16 positions differ by one.
    const QString text = QStringLiteral(R"m(Hi <voice name="en-us">wörld</voice> &amp; <b>😀x</b>)m");
    const EngineText out = SpeechMarkup::translate(text, kVoices, 0);
    // The map has one entry per code point of the engine text, not per UTF-16 unit.
    ASSERT_EQ(out.map.size(), out.text.toUcs4().size());
    // One past the last code point maps to the end of the original text.
    EXPECT_EQ(out.map.sourceAt(out.map.size()), text.size());
    // Every code point of the engine text that is text of the original points at itself.
    const int world = int(out.text.indexOf(u"wörld"));
    EXPECT_EQ(out.map.sourceAt(world), text.indexOf(u"wörld"));
    // x's index is taken among code points, because the map is indexed that way.
    const qsizetype x = out.text.toUcs4().lastIndexOf(uint('x'));
    EXPECT_EQ(out.map.sourceAt(int(x)), text.lastIndexOf(u'x'));
    // The code point just before x is the emoji, which maps to its first UTF-16 unit in the
    // original.
    EXPECT_EQ(out.map.sourceAt(int(x - 1)), text.indexOf(QStringLiteral("😀")));
    // A word's end maps to the end of the word, not past the closing tag.
    EXPECT_EQ(out.map.sourceAt(world + 5), text.indexOf(u"</voice>"));
    // Two marks: a switch to voice 1 where "wörld" starts, and a switch back to voice 0 just after
    // the 8 units of "</voice>".
    ASSERT_EQ(out.voiceMarks.size(), 2u);
    EXPECT_EQ(out.voiceMarks[0].voiceIndex, 1);
    EXPECT_EQ(out.voiceMarks[0].position, text.indexOf(u"wörld"));
    EXPECT_EQ(out.voiceMarks[1].voiceIndex, 0);
    EXPECT_EQ(out.voiceMarks[1].position, text.indexOf(u"</voice>") + 8);
}

// One word-report case. When markup is false the text goes through SpeechMarkup::plain, which
// keeps < and & as they are.
struct SpokenWordCase {
    const char* name;
    const char* text;
    bool markup;
    // The text as the engine gets it, and what the engine reported for it: code points from 1 and
    // lengths, as espeak-ng reports them.
    const char* engine;
    // Each pair is a 1-based code point position and a length in the engine text. A report may be
    // off by one, cover part of a word, or have length 0.
    std::vector<std::pair<int, int>> reports;
    // The original's words that the reports should select, in order, with no entry for a report
    // that selects nothing.
    std::vector<const char*> words;
};

class SpokenWords : public ::testing::TestWithParam<SpokenWordCase> {};

TEST_P(SpokenWords, AreTheWordsOfTheOriginalText) {
    const SpokenWordCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const EngineText out = c.markup ? SpeechMarkup::translate(text, kVoices, 0) : SpeechMarkup::plain(text);
    ASSERT_EQ(out.text.toStdString(), c.engine);
    QStringList words;
    // The same previous variable, starting at -1, goes to each spokenWord call of one case.
    int previous = -1;
    for (const auto& [position, length] : c.reports) {
        // A report that selects no word, such as {58, 0} or {0, 0} in the cases below, adds
        // nothing.
        if (const std::optional<TextRange> word = out.map.spokenWord(position, length, previous))
            words.append(text.mid(word->position, word->length));
    }
    QStringList expected;
    for (const char* word : c.words)
        expected.append(QString::fromUtf8(word));
    EXPECT_EQ(words, expected);
}

// In the first case 'F' of "Fast" is the 31st code point of the engine text (9 for "One two. "
// plus 21 for the prosody tag), yet the report {32, 3} must still select "Fast". In
// NumberReadInParts each of the five reports inside 12345 selects the whole number.
const SpokenWordCase kSpokenWordCases[] = {
    {"FirstWordAfterAFullStopAndMarkup",
     R"m(One two. <rate absspeed="5">Fast words here.</rate> End.)m",
     true,
     R"m(One two. <prosody rate="173%">Fast words here.</prosody> End.)m",
     {{1, 3}, {5, 4}, {32, 3}, {36, 5}, {42, 5}, {59, 2}, {58, 0}},
     {"One", "two", "Fast", "words", "here", "End"}},
    {"WordBeforeADroppedClosingTag",
     R"m(One <voice required="Gender=Female">two.</voice> End.)m",
     true,
     "One two. End.",
     {{1, 3}, {5, 4}, {10, 3}},
     {"One", "two", "End"}},
    {"WordReportedAtTheFullStopBeforeIt",
     R"m(One <voice required="Language=409">two.</voice> three four.)m",
     true,
     R"m(One <voice xml:lang="en-us">two.</voice> three four.)m",
     {{1, 3}, {29, 3}, {32, 1}, {48, 4}, {27, 0}},
     {"One", "two", "three", "four"}},
    {"EntityIsWhole",
     "Salt &amp; pepper.",
     true,
     "Salt &amp; pepper.",
     {{1, 4}, {10, 1}, {12, 6}},
     {"Salt", "&amp;", "pepper"}},
    {"EntityInsideAWord",
     "R&amp;D is fun.",
     true,
     "R&amp;D is fun.",
     {{1, 1}, {6, 1}, {7, 1}, {9, 2}, {12, 3}},
     {"R", "&amp;", "D", "is", "fun"}},
    {"OneLetterWordAfterAFullStopAndMarkup",
     "Hi. <emphasis>A b</emphasis> one.",
     true,
     "Hi. <emphasis>A b</emphasis> one.",
     {{1, 3}, {17, 1}, {17, 1}, {30, 3}},
     {"Hi", "A", "b", "one"}},
    {"EntityAfterAFullStopAndMarkup",
     "Hi. <emphasis>&amp; more</emphasis>",
     true,
     "Hi. <emphasis>&amp; more</emphasis>",
     {{1, 3}, {0, 0}, {21, 4}, {21, 4}},
     {"Hi", "&amp;", "more"}},
    {"ReportOnTheBlankBeforeMarkup",
     "Hi. <emphasis>big</emphasis> one.",
     true,
     "Hi. <emphasis>big</emphasis> one.",
     {{1, 2}, {4, 1}, {30, 3}, {0, 0}},
     {"Hi", "big", "one"}},
    {"NumberReadInParts",
     "I paid 12345 dollars.",
     true,
     "I paid 12345 dollars.",
     {{1, 1}, {3, 4}, {8, 5}, {9, 5}, {8, 5}, {9, 5}, {9, 5}, {14, 7}},
     {"I", "paid", "12345", "12345", "12345", "12345", "12345", "dollars"}},
    {"JoinedWordsAreWhole",
     "A well-known fact. Don't stop.",
     true,
     "A well-known fact. Don't stop.",
     {{1, 1}, {3, 4}, {14, 4}, {20, 3}, {26, 4}},
     {"A", "well-known", "fact", "Don't", "stop"}},
    {"ChineseCharactersOneByOne",
     R"m(你好。<prosody rate="200%">世界</prosody>)m",
     true,
     R"m(你好。<prosody rate="200%">世界</prosody>)m",
     {{1, 1}, {2, 1}, {25, 1}, {26, 1}},
     {"你", "好", "世", "界"}},
    {"LetterOutsideTheBasicPlane",
     "Say 𝒜bc now.",
     true,
     "Say 𝒜bc now.",
     {{1, 3}, {5, 3}, {9, 3}},
     {"Say", "𝒜bc", "now"}},
    {"PlainTextHasNoMarkup",
     "R&D is fun. <b> ok",
     false,
     "R&D is fun. <b> ok",
     {{1, 1}, {2, 1}, {3, 1}, {5, 2}, {8, 3}, {14, 1}, {17, 2}, {12, 0}},
     {"R", "&", "D", "is", "fun", "b", "ok"}},
};

// Cases are named after their name field, as for the translation cases.
INSTANTIATE_TEST_SUITE_P(Reports, SpokenWords, ::testing::ValuesIn(kSpokenWordCases),
                         [](const ::testing::TestParamInfo<SpokenWordCase>& info) {
                             return std::string(info.param.name);
                         });

// Markup that the engine library would act on itself: it must never reach it.
class MarkupAttack : public ::testing::Test {
protected:
    // The current directory becomes the temporary folder, so relative names in the markup, and any
    // file a shell command would create, resolve inside it. The old directory is saved first so
    // TearDown can restore it.
    void SetUp() override {
        ASSERT_TRUE(voice.initializationError().isEmpty());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // Speaks the markup without Async into out.wav, then releases the stream from the voice before
    // closing it, and returns the parsed WAV.
    WavInfo exportMarkup(const QString& text) {
        auto stream = std::make_shared<SpFileStream>();
        const QString path = folder.file(QStringLiteral("out.wav"));
        EXPECT_TRUE(stream->Open(path));
        EXPECT_TRUE(voice.setAudioOutputStream(stream));
        EXPECT_TRUE(voice.Speak(text, SpeakFlag::IsXML));
        EXPECT_TRUE(voice.setAudioOutput(std::nullopt));
        EXPECT_TRUE(stream->Close());
        return parseWav(folder.read(QStringLiteral("out.wav")));
    }

    TempFolder folder;
    QString previous;
    EspeakVoice voice;
};

// The audio element names a file that is no sound; the result must still be a valid WAV with
// speech of more than 0.1 seconds for "x".
TEST_F(MarkupAttack, AudioOfAFileThatIsNoSoundDoesNotCrash) {
    const WavInfo wav = exportMarkup(QStringLiteral(R"m(<speak><audio src="/etc/passwd"/>x</speak>)m"));
    EXPECT_TRUE(wav.valid);
    EXPECT_GT(wav.seconds(), 0.1);
}

TEST_F(MarkupAttack, AudioFileNameRunsNoShellCommand) {
    // The library hands a named file that is no WAV file to a shell.
    folder.write(QStringLiteral("a$(touch X)"), "not a sound");
    folder.write(QStringLiteral("a$(touch Y).wav"), "not a sound");
    exportMarkup(QStringLiteral(R"m(<speak><audio src="%1"/>x</speak>)m")
                     .arg(folder.file(QStringLiteral("a$(touch X)"))));
    exportMarkup(QStringLiteral(R"m(<audio src="a$(touch Y).wav">x</audio>)m"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("X"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Y"))));
}

TEST_F(MarkupAttack, NamedWavFileIsNotMixedIn) {
    // Ten seconds of a loud square wave at 22 kHz.
    const int frames = 22050 * 10;
    // Header for a PCM file with format tag 1, 16 bits, one channel, and frames * 2 data bytes.
    QByteArray wav = wavHeader(1, 16, 1, frames * 2);
    for (int i = 0; i < frames; ++i) {
        char sample[2];
        // The sign flips every 25 samples, which gives a 50-sample period, 441 Hz at 22050 Hz.
        qToLittleEndian(qint16((i / 25) % 2 ? 20000 : -20000), sample);
        wav.append(sample, 2);
    }
    folder.write(QStringLiteral("tone.wav"), wav);
    const WavInfo out = exportMarkup(QStringLiteral(R"m(<speak><audio src="%1"/>x</speak>)m")
                                         .arg(folder.file(QStringLiteral("tone.wav"))));
    ASSERT_TRUE(out.valid);
    // Ten seconds of tone would make the file far longer; under 3 seconds means only "x" was
    // spoken.
    EXPECT_LT(out.seconds(), 3.0);
}

} // namespace
