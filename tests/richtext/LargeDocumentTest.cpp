// Documents taller than one page of Qt's layout (2^23 pixels) and long plain texts: they open, lay out
// to their end, scroll and take typing; a load lays out the first screen only.
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

constexpr double kQtPage = 1 << 23;

// Lines of one letter at 72 pt, about 112 pixels each.
QByteArray tallRtf(int lines) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs144 " + QByteArray("a\\par ").repeated(lines) +
           "}";
}

class LargeDocument : public ::testing::Test {
protected:
    LargeDocument() {
        box.resize(400, 300);
        box.show();
        QCoreApplication::processEvents();
    }

    double top(const QTextBlock& block) const {
        return box.document()->documentLayout()->blockBoundingRect(block).top();
    }

    RichTextBox box;
};

TEST_F(LargeDocument, TallerThanOnePageOfQtsLayoutLaysOutScrollsAndTakesTyping) {
    ASSERT_TRUE(box.loadBytes(tallRtf(100000), RichTextBox::FileFormat::Rtf));
    QCoreApplication::processEvents();
    QTextDocument* doc = box.document();
    ASSERT_EQ(doc->blockCount(), 100000);
    EXPECT_GT(doc->documentLayout()->documentSize().height(), kQtPage);
    // Each line below the one before, also past the first page.
    const QTextBlock last = doc->lastBlock();
    EXPECT_GT(top(last), kQtPage);
    EXPECT_GT(top(last), top(last.previous()));
    EXPECT_GT(top(doc->findBlockByNumber(80000)), top(doc->findBlockByNumber(70000)));

    QCoreApplication::processEvents(); // the scroll bar follows the layout's size
    QScrollBar* bar = box.editor()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), kQtPage);
    bar->setValue(bar->maximum());
    box.editor()->viewport()->repaint();
    box.setSelStart(int(box.text().size()));
    box.setSelText(QStringLiteral("end"));
    EXPECT_EQ(doc->lastBlock().text(), QStringLiteral("aend"));

    // A narrower window lays it out again, taller.
    const double wide = doc->documentLayout()->documentSize().height();
    box.resize(200, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(doc->documentLayout()->documentSize().height(), wide);
}

TEST_F(LargeDocument, TooTallForTheLayoutIsRefusedAndTheDocumentKept) {
    box.setText(QStringLiteral("kept"));
    // 13,000 lines of 1000 pt (1333 pixels) pass 2^24 pixels before any wrapping.
    const QByteArray rtf = "{\\rtf1\\ansi\\fs2000 " + QByteArray("a\\par ").repeated(13000) + "}";
    EXPECT_FALSE(box.fits(rtf, RichTextBox::FileFormat::Rtf));
    EXPECT_FALSE(box.loadBytes(rtf, RichTextBox::FileFormat::Rtf));
    EXPECT_EQ(box.text(), QStringLiteral("kept"));
    const QByteArray shorter = "{\\rtf1\\ansi\\fs2000 " + QByteArray("a\\par ").repeated(11000) + "}";
    EXPECT_TRUE(box.fits(shorter, RichTextBox::FileFormat::Rtf));
}

TEST_F(LargeDocument, LoadLaysOutTheFirstScreenAndTheRestOnDemand) {
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += "line " + QByteArray::number(i) + " of a long plain text document\r\n";
    box.setText(QStringLiteral("before"));
    box.editor()->viewport()->repaint();
    ASSERT_TRUE(box.loadBytes(text, RichTextBox::FileFormat::Text));
    const QTextBlock first = box.document()->firstBlock();
    const QTextBlock last = box.document()->lastBlock().previous();
    ASSERT_EQ(last.text(), QStringLiteral("line 39999 of a long plain text document"));
    EXPECT_EQ(last.layout()->lineCount(), 0);
    box.editor()->viewport()->repaint();
    EXPECT_GT(first.layout()->lineCount(), 0);
    EXPECT_EQ(last.layout()->lineCount(), 0);
    (void)box.document()->documentLayout()->documentSize();
    EXPECT_GT(last.layout()->lineCount(), 0);
}

} // namespace
