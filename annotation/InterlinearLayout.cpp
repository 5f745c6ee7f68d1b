/*
 * Builds the interlinear layouts, in which each text line is paired with a line of transcriptions.
 * textLines() prepares the text lines. transcriptionLine() scans one line with WordScanner through
 * LineHooks, whose callbacks append to a growing string. rebuild() and pageBody() turn the two
 * parallel lists into editor runs or HTML, and treat a missing transcription line as empty.
 */
#include "annotation/InterlinearLayout.h"

#include "annotation/HtmlPage.h"
#include "annotation/PhoneticFont.h"
#include "annotation/Progress.h"
#include "annotation/WordScanner.h"
#include "lexicon/Module1.h"
#include "platform/core/Vb.h"
#include "platform/richtext/RichTextBox.h"

namespace {

// These are the callbacks WordScanner::scan calls for one line. running() polls stopAnnotateFlag,
// and the word and non-letter callbacks append to out; text is the line with its hyphens removed.
struct LineHooks {
    const QString& text;
    CachedLookup& lookup;
    ProgressReporter& reporter;
    EventYield& events;
    QString out;

    bool running() const { return Module1::stopAnnotateFlag; }
    void progress(qsizetype i, qsizetype n) {
        reporter.report(ScanVariants::TranscriptionLine().progressText, double(i) / double(n));
    }
    void yield() { events.yieldToEvents(); }
    void nonLetter(qsizetype) { out += u' '; }
    void word(qsizetype i, qsizetype j) {
        // i and j are 1-based, and j is one past the word, so mid(i - 1, j - i) is exactly the
        // word.
        const QString word = text.mid(i - 1, j - i);
        QString result = lookup(word);
        if (result.isEmpty())
            result = QStringLiteral("  ");
        // A result shorter than the word is padded with blanks to the word's length. The 7-letter
        // "through" with a 4-character result gets 3 trailing blanks, so the bracket closes no
        // earlier than the word ends.
        if (result.size() < word.size())
            result = result.leftJustified(word.size(), u' ');
        out += Module1::leftBracket + result + Module1::rightBracket + QStringLiteral("  ");
    }
};

} // namespace

namespace InterlinearLayout {

Run::Run(const WordList& list, ProgressSink& sink, EventYield events)
    : lookup(ScanVariants::TranscriptionLine(), list), progress(sink), events(std::move(events)) {}

QStringList textLines(const QStringList& savedLines, bool& tooMany) {
    QStringList lines;
    tooMany = false;
    for (const QString& line : savedLines) {
        if (Vb::trim(line).isEmpty())
            continue;
        // The check comes before the append, so exactly kMaxLines lines are kept, and tooMany is
        // set only when a further non-blank line exists.
        if (lines.size() >= kMaxLines) {
            tooMany = true;
            break;
        }
        lines.append(line + QStringLiteral("     "));
    }
    return lines;
}

QString transcriptionLine(const QString& line, CachedLookup& lookup, ProgressReporter& progress,
                          EventYield& yield) {
    const QString s = Vb::replaceAll(line, QStringLiteral("-"), QString());
    LineHooks hooks{s, lookup, progress, yield, QString()};
    WordScanner::scan(s, ScanVariants::TranscriptionLine(), hooks);
    return u' ' + hooks.out;
}

void rebuild(RichTextBox& editor, const QStringList& text, const QStringList& phonetic, bool up,
             int phoneticColor) {
    // The text runs are 3 points above the phonetic size setting in colour 0, and the
    // transcription runs are 1 point below it in the given colour.
    const CharFormat textFormat{QStringLiteral("Times New Roman"), double(Module1::phoneticFontSize + 3), 0};
    const CharFormat phoneticFormat{PhoneticFont::family(), double(Module1::phoneticFontSize - 1),
                                    phoneticColor};
    FormattedText runs;
    // Each text line gives two runs, one for the transcription and one for the text.
    runs.reserve(2 * static_cast<size_t>(text.size()));
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QString& phon = k < phonetic.size() ? phonetic[k] : QString();
        if (up) {
            appendRun(runs, phon + u'\n', phoneticFormat);
            appendRun(runs, text[k] + u'\n', textFormat);
        } else {
            appendRun(runs, text[k] + u'\n', textFormat);
            appendRun(runs, phon + u'\n', phoneticFormat);
        }
    }
    editor.beginEditBlock();
    editor.replaceContent(runs);
    editor.endEditBlock();
}

QString pageBody(const QStringList& text, const QStringList& phonetic, bool up) {
    // When the phonetic font setting differs from PhoneticFont::family(), transcriptions are
    // written as HTML entities in class pronounce1. Otherwise their characters are escaped and
    // shown in class pronounce, whose font family HtmlPage::header names.
    const bool unicode = Module1::phoneticFontName != PhoneticFont::family();
    const QString open =
        unicode ? QStringLiteral("<span class=pronounce1>") : QStringLiteral("<span class=pronounce>");
    QString body;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QString& raw = k < phonetic.size() ? phonetic[k] : QString();
        const QString phon = open + (unicode ? Module1::ToHtmlEntities(raw) : HtmlPage::escape(raw)) +
                             QStringLiteral("</span><br>");
        const QString line = HtmlPage::escape(text[k]);
        // Each pair is separated by <br>, the transcription line first when up is set.
        body += up ? phon + line + QStringLiteral("<br>") : line + QStringLiteral("<br>") + phon;
    }
    return body;
}

} // namespace InterlinearLayout
