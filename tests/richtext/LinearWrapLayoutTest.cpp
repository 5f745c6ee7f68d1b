/*
 * Checks that LinearWrapLayout, installed on a QTextDocument, gives the same line breaks, block
 * geometry, document size, hit tests and painting as Qt's standard document layout. A
 * parameterised fixture builds two documents from each LayoutCase with the same font, wrap mode,
 * width and text, then installs LinearWrapLayout on one of them. expectSameLayout compares the two
 * documents, and the second test first edits and widens both. Separate tests cover preedit text
 * from an input method, which goes through a QTextEdit, and a document that gets its page width
 * only after its text.
 */
#include "platform/richtext/LinearWrapLayout.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Builds a run of 2 × marks characters with no spaces: each ASCII mark from marksOf in turn,
// followed by a full-width comma. For marks = 3 it gives ".，,，?，", and 600 marks give 1200
// characters.
QString punctuationRun(int marks) {
    const QString marksOf = QStringLiteral(".,?!;:\"'");
    QString text;
    for (int k = 0; k < marks; ++k)
        text += marksOf.at(k % marksOf.size()) + QStringLiteral("，");
    return text;
}

// One parameter set. name becomes the gtest name suffix through the generator lambda and PrintTo,
// pageWidth is the layout width, and longParagraph is passed to the LinearWrapLayout constructor.
// Line starts are compared only when longParagraph keeps its default.
struct LayoutCase {
    std::string name;
    QString text;
    qreal pageWidth;
    int longParagraph = LinearWrapLayout::kLongParagraph;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out) {
    *out << layoutCase.name;
}

// The same text in a document with the standard layout and in one with the linear one.
class LinearWrapLayoutCases : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The linear document gets its text while the standard layout is still installed.
    // LinearWrapLayout is set last, so it must take over a document that already has content.
    LinearWrapLayoutCases() {
        for (QTextDocument* document : {&standard, &linear}) {
            QTextOption option = document->defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document->setDefaultTextOption(option);
            document->setDefaultFont(QFont(QStringLiteral("宋体"), 11));
            // A negative height leaves only the width fixed, as QTextDocument::setTextWidth does.
            document->setPageSize(QSizeF(GetParam().pageWidth, -1));
            document->setPlainText(GetParam().text);
        }
        linear.setDocumentLayout(new LinearWrapLayout(&linear, GetParam().longParagraph));
    }

    // Collects the document position of every laid-out line as block position plus the line's
    // offset in its block; a line starting 5 characters into a block at position 10 gives 15.
    // Blocks not yet laid out add no lines.
    static QList<int> lineStarts(const QTextDocument& document) {
        QList<int> starts;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (int k = 0; k < block.layout()->lineCount(); ++k)
                starts.append(block.position() + block.layout()->lineAt(k).textStart());
        }
        return starts;
    }

    // Painted whole, or within a clip as a view paints: then only what is inside the clip counts.
    static QImage painted(QTextDocument& document, const QRectF& clip = QRectF()) {
        // The image is sized to the whole document even when a clip is given, so both layouts
        // paint into identical canvases before the clip is cut out.
        const QSizeF size = document.documentLayout()->documentSize();
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QAbstractTextDocumentLayout::PaintContext context;
        // A cursor and a selection are drawn too, so their painting is also compared. With
        // characterCount 100, the cursor sits at 50 and the selection spans 25 to 75.
        context.cursorPosition = document.characterCount() / 2;
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&document);
        selection.cursor.setPosition(document.characterCount() / 4);
        selection.cursor.setPosition(document.characterCount() * 3 / 4, QTextCursor::KeepAnchor);
        selection.format.setBackground(Qt::darkBlue);
        selection.format.setForeground(Qt::white);
        context.selections.append(selection);
        context.clip = clip;
        document.documentLayout()->draw(&painter, context);
        // An invalid default QRectF means no clip, and the whole image is returned.
        return clip.isValid() ? image.copy(clip.toRect()) : image;
    }

    // Runs every comparison on the current state of both documents; it is called again after edits
    // and width changes.
    void expectSameLayout() {
        // The standard layout lays the rest out when asked for the whole size.
        (void)standard.documentLayout()->documentSize();
        // A long paragraph keeps its lines to itself; they show in the hits and the painting.
        if (GetParam().longParagraph == LinearWrapLayout::kLongParagraph) {
            EXPECT_EQ(lineStarts(linear), lineStarts(standard));
        }
        EXPECT_EQ(linear.documentLayout()->documentSize(), standard.documentLayout()->documentSize());
        // Blocks are matched by position, since both documents hold the same text. Only top and
        // height are compared, and a failure names the block number.
        for (QTextBlock block = standard.begin(); block.isValid(); block = block.next()) {
            const QRectF expected = standard.documentLayout()->blockBoundingRect(block);
            const QRectF actual =
                linear.documentLayout()->blockBoundingRect(linear.findBlock(block.position()));
            EXPECT_EQ(actual.top(), expected.top()) << block.blockNumber();
            EXPECT_EQ(actual.height(), expected.height()) << block.blockNumber();
        }
        const QSizeF size = standard.documentLayout()->documentSize();
        // Samples a grid of points 7 pixels apart vertically and 11 horizontally. It starts 5
        // pixels above and left of the document and ends up to 10 past it, so points outside the
        // text are hit-tested too. ASSERT stops at the first mismatch instead of reporting
        // thousands.
        for (qreal y = -5; y < size.height() + 10; y += 7) {
            for (qreal x = -5; x < size.width() + 10; x += 11) {
                for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                    ASSERT_EQ(linear.documentLayout()->hitTest({x, y}, accuracy),
                              standard.documentLayout()->hitTest({x, y}, accuracy))
                        << x << "," << y << (accuracy == Qt::ExactHit ? " exact" : " fuzzy");
                }
            }
        }
        EXPECT_EQ(painted(linear), painted(standard));
        // The middle third of the document, painted with a clip as a scrolled view would, checks
        // that clipped drawing gives the same pixels.
        const QRectF middle(0, size.height() / 3, size.width(), size.height() / 3);
        EXPECT_EQ(painted(linear, middle), painted(standard, middle));
    }

    QTextDocument standard;
    QTextDocument linear;
};

TEST_P(LinearWrapLayoutCases, LaysOutHitsAndPaintsAsTheStandardLayout) {
    expectSameLayout();
}

TEST_P(LinearWrapLayoutCases, FollowsEditsAndNewWidths) {
    for (QTextDocument* document : {&standard, &linear}) {
        QTextCursor cursor(document);
        // Inserts two lines in the middle, where the \n becomes a new block. It then deletes the
        // first block's separator so the first two paragraphs merge, making identical edits in
        // both documents.
        cursor.setPosition(document->characterCount() / 2);
        cursor.insertText(QStringLiteral("inserted words\nand a paragraph"));
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.deleteChar();
    }
    expectSameLayout();
    for (QTextDocument* document : {&standard, &linear})
        document->setPageSize(QSizeF(GetParam().pageWidth + 37, -1));
    expectSameLayout();
}

// Each case name must be a valid identifier because it becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    LinearWrapLayout, LinearWrapLayoutCases,
    ::testing::Values(
        LayoutCase{"WordsNarrow", QStringLiteral("the quick brown fox，jumps over the lazy dog\nnext line"),
                   60},
        LayoutCase{"WordsWide",
                   QStringLiteral("the quick brown fox，jumps over the lazy dog\nnext line").repeated(20),
                   400},
        LayoutCase{"PunctuationRun",
                   QStringLiteral("全部单词：1\ncat，dog\n未获音标验证：\nSmith，") + punctuationRun(600) +
                       QStringLiteral("Jones，end of  it"),
                   300},
        LayoutCase{"LongWordAmongWords",
                   QStringLiteral("a few words ") + QString(300, u'x') + QStringLiteral(" and more words"),
                   200},
        // Runs long enough to be tried anywhere first that fit a line and so wrap at words.
        LayoutCase{
            "LongRunsThatFit",
            (QString(70, u'x') + QStringLiteral(" then words that wrap at the end of a line ")).repeated(8),
            1200},
        LayoutCase{"ChineseAndEmptyParagraphs",
                   QStringLiteral("中文字符没有空格也可以换行。\n\n\n") +
                       QStringLiteral("汉字").repeated(200) + QStringLiteral("\n"),
                   150},
        // Paragraphs over 400 characters laid out 256 at a time.
        LayoutCase{"WordsInPieces",
                   QStringLiteral("the quick brown fox，jumps over the lazy dog ").repeated(40) +
                       QStringLiteral("\nnext line"),
                   400, 400},
        LayoutCase{"PunctuationRunInPieces",
                   QStringLiteral("全部单词：1\ncat，dog\n未获音标验证：\nSmith，") + punctuationRun(600) +
                       QStringLiteral("Jones，end of  it"),
                   300, 400},
        LayoutCase{
            "LongRunsInPieces",
            (QString(70, u'x') + QStringLiteral(" then words that wrap at the end of a line ")).repeated(8) +
                QStringLiteral("a few words ") + QString(900, u'y') + QStringLiteral(" and more words"),
            200, 400},
        LayoutCase{"ChineseInPieces", QStringLiteral("汉字").repeated(600), 150, 400}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Text being composed by an input method wraps with the paragraph it is typed into.
TEST(LinearWrapLayout, WrapsTheTextBeingComposed) {
    // Editors are used here because preedit text reaches the block layout through the editor's
    // input method handling.
    QTextEdit standard;
    QTextEdit linear;
    linear.document()->setDocumentLayout(new LinearWrapLayout(linear.document()));
    QList<int> starts[2];
    int k = 0;
    // starts[0] collects the line starts of the standard editor's first block, starts[1] those of
    // the linear one.
    for (QTextEdit* edit : {&standard, &linear}) {
        edit->resize(300, 200);
        edit->show();
        edit->document()->setDefaultFont(QFont(QStringLiteral("宋体"), 11));
        edit->setPlainText(QStringLiteral("Smith，") + punctuationRun(100) + QStringLiteral("Jones，end"));
        QTextCursor cursor = edit->textCursor();
        // Position 30 lies inside the punctuation run, after the 6 characters of "Smith，".
        cursor.setPosition(30);
        edit->setTextCursor(cursor);
        // Sends preedit text with no commit string and no attributes. It shows in the block's
        // layout as preedit area text instead of entering the document.
        QInputMethodEvent composing(QStringLiteral("composed words ") + punctuationRun(40), {});
        QCoreApplication::sendEvent(edit, &composing);
        (void)edit->document()->documentLayout()->documentSize();
        const QTextLayout* layout = edit->document()->firstBlock().layout();
        ASSERT_FALSE(layout->preeditAreaText().isEmpty());
        // Line starts are read from the block layout, which holds the preedit text as well as the
        // paragraph.
        for (int line = 0; line < layout->lineCount(); ++line)
            starts[k].append(layout->lineAt(line).textStart());
        ++k;
    }
    // More than two lines proves the paragraph actually wrapped, so the equality below is not met
    // trivially.
    EXPECT_GT(starts[0].size(), 2);
    EXPECT_EQ(starts[1], starts[0]);
}

TEST(LinearWrapLayout, WaitsForAPageWidth) {
    QTextDocument document;
    document.setDocumentLayout(new LinearWrapLayout(&document));
    // With a zero page width, the linear layout is expected to lay out no lines at all.
    document.setPageSize(QSizeF(0, 0));
    document.setPlainText(QStringLiteral("some words"));
    EXPECT_EQ(document.firstBlock().layout()->lineCount(), 0);
    // Setting a real width must lead to a laid-out line without any explicit documentSize call.
    document.setPageSize(QSizeF(300, -1));
    EXPECT_EQ(document.firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(document.documentLayout()->documentSize().height(), 0);
}

} // namespace
