/*
 * Checks that Form8's vocabulary report keeps its exact text and saved bytes even when a long run
 * of punctuation tokens forces the result box to wrap. It also checks that every paragraph wraps
 * within the box's width. linesOf reads a laid-out block's line count, widest line, line starts
 * and the width lines may use.
 */
#include "platform/core/Ansi.h"
#include "platform/core/TextFile.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tools/text/Form8.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

class VocabularyReportTest : public StatisticsTest {
protected:
    VocabularyReportTest() {
        writeLexiconDatabase(folder, {{QStringLiteral("cat"), QStringLiteral("kAt")},
                                      {QStringLiteral("dog"), QStringLiteral("dCg")}});
    }
};

// The widest line of a laid-out paragraph, and the width its lines have.
struct Lines {
    int count = 0;
    qreal widest = 0;
    qreal width = 0;
    QList<int> starts;
};

Lines linesOf(const QTextBlock& block) {
    const QTextDocument* document = block.document();
    Lines lines;
    // The usable width is the page width less the document margin on both sides.
    lines.width = document->pageSize().width() - 2 * document->documentMargin();
    const QTextLayout* layout = block.layout();
    lines.count = layout->lineCount();
    for (int k = 0; k < lines.count; ++k) {
        lines.widest = qMax(lines.widest, layout->lineAt(k).naturalTextWidth());
        lines.starts.append(layout->lineAt(k).textStart());
    }
    return lines;
}

// Punctuation tokens joined by the separator offer no line break between them; the box wraps them
// anywhere and the other paragraphs at their words, and the report's text and file stay as they are.
TEST_F(VocabularyReportTest, ARunOfPunctuationWrapsAnywhereAndKeepsTheReport) {
    const QStringList marks{QStringLiteral("."), QStringLiteral(","), QStringLiteral(";"),
                            QStringLiteral("!")};
    QString text;
    QStringList unverified;
    // 600 tokens alternate cat and dog, each followed by one of four marks and a blank; each mark
    // becomes an unverified token of its own.
    for (int k = 0; k < 600; ++k) {
        text += (k % 2 == 0 ? QStringLiteral("cat") : QStringLiteral("dog")) + marks.at(k % 4) +
                QStringLiteral(" ");
        unverified.append(marks.at(k % 4));
    }
    // The scan ends with an empty token.
    unverified.append(QString());
    QStringList words;
    for (int k = 0; k < 600; ++k)
        words.append(k % 2 == 0 ? QStringLiteral("cat") : QStringLiteral("dog"));
    document.setText(text);
    Form8 w(fakes.messageBox, fakes.dialogs, fakes.yields, document);
    w.show();
    w.Command1_Click();

    // 600 words, two distinct, and 601 unverified (the 600 marks plus the final empty token),
    // every list joined by the full-width comma.
    const QString report = QStringLiteral("全部单词（项数）：600\r\n") + words.join(QStringLiteral("，")) +
                           QStringLiteral("\r\n不重复单词：2\r\ncat，dog\r\n未获音标验证：601\r\n") +
                           unverified.join(QStringLiteral("，"));
    EXPECT_EQ(w.Rich1->text(), report);
    const QString path = folder.file(QStringLiteral("report.txt"));
    fakes.dialogs.saveAnswers.push_back({path, 1});
    w.Command2_Click();
    // The saved file must hold Ansi::encode of the report byte for byte.
    EXPECT_EQ(TextFile::readBytes(path), std::optional<QByteArray>(Ansi::encode(report)));

    QTextDocument* shown = w.Rich1->editor()->document();
    (void)shown->documentLayout()->documentSize();
    const QTextBlock wordsBlock = shown->findBlockByNumber(1);
    const Lines wordLines = linesOf(wordsBlock);
    EXPECT_GT(wordLines.count, 1);
    EXPECT_LE(wordLines.widest, wordLines.width);
    QList<int> inWords;
    // Each line after the first in the words paragraph must start right after a full-width comma,
    // so no word is split.
    for (const int start : wordLines.starts.sliced(1)) {
        if (wordsBlock.text().at(start - 1) != u'，')
            inWords.append(start);
    }
    EXPECT_EQ(inWords, QList<int>{});
    const Lines punctuationLines = linesOf(shown->lastBlock());
    EXPECT_GT(punctuationLines.count, 1);
    EXPECT_LE(punctuationLines.widest, punctuationLines.width);
    w.close();
}

} // namespace
