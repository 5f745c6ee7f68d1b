// Documents taller than one page of Qt's layout (2^23 pixels) and long plain texts: they open, lay out
// to their end, scroll and take typing; a load lays out the first screen only.
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr double kQtPage = 1 << 23;
// Qt's layout places lines in fixed point up to this height.
constexpr double kLayoutReach = 1 << 25;

// Ends the test binary with a failure when a step has not returned within a bound far above what it
// takes on any machine: a layout that never returns fails the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(const char* step, std::chrono::seconds bound = std::chrono::seconds(300))
        : thread([this, step, bound] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!done.wait_for(lock, bound, [this] { return finished; })) {
                  std::fprintf(stderr, "Watchdog: %s did not return\n", step);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

// The bottom of the last line laid out: past the layout's reach it wraps round and comes out lower
// than the top of the line before it, or negative.
bool laidOutWithinReach(const QTextDocument& doc) {
    double top = -1;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const double blockTop = doc.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); i += qMax(1, layout->lineCount() / 64)) {
            const double lineTop = blockTop + layout->lineAt(i).y();
            if (lineTop < top)
                return false;
            top = lineTop;
        }
    }
    const double height = doc.documentLayout()->documentSize().height();
    return height > top && height < kLayoutReach;
}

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

TEST_F(LargeDocument, OneLongParagraphOpensOrIsRefusedAndStaysWithinTheLayoutsReach) {
    // A 10 KB document of one paragraph at the largest size, and a plain text of one paragraph in a
    // larger base font: each a line or more per word, wrapped past one page of Qt's layout.
    const QByteArray rtf = "{\\rtf1\\ansi\\fs3276 " + QByteArray("Wi ").repeated(3334) + "}";
    const QByteArray text = QByteArray("word ").repeated(800000);
    box.setBaseFont(QStringLiteral("DejaVu Sans"), 36);
    for (const auto& [bytes, format] :
         {std::pair{rtf, RichTextBox::FileFormat::Rtf}, std::pair{text, RichTextBox::FileFormat::Text}}) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        {
            Watchdog watchdog("opening one long paragraph");
            ASSERT_TRUE(box.loadBytes(bytes, format));
            QCoreApplication::processEvents();
            box.editor()->viewport()->repaint();
        }
        ASSERT_EQ(box.document()->blockCount(), 1);
        EXPECT_GT(box.document()->documentLayout()->documentSize().height(), kQtPage);
        EXPECT_TRUE(laidOutWithinReach(*box.document()));
        // A narrower window lays it out on a page wide enough to stay within reach.
        {
            Watchdog watchdog("narrowing the window");
            box.resize(120, 300);
            QCoreApplication::processEvents();
            box.editor()->viewport()->repaint();
        }
        EXPECT_TRUE(laidOutWithinReach(*box.document()));
        box.resize(400, 300);
        QCoreApplication::processEvents();
    }
}

TEST_F(LargeDocument, ParagraphTooLongForAnyPageIsRefused) {
    box.setText(QStringLiteral("kept"));
    // At 1000 pt a character takes some 800 pixels: on a page of 2^16 pixels these wrap past 2^24.
    const QByteArray tooLong = "{\\rtf1\\ansi\\fs2000 " + QByteArray(1200000, 'a') + "}";
    EXPECT_FALSE(box.fits(tooLong, RichTextBox::FileFormat::Rtf));
    EXPECT_FALSE(box.loadBytes(tooLong, RichTextBox::FileFormat::Rtf));
    EXPECT_EQ(box.text(), QStringLiteral("kept"));
    // Half of it fits on a page wider than the window.
    const QByteArray shorter = "{\\rtf1\\ansi\\fs2000 " + QByteArray(300000, 'a') + "}";
    {
        Watchdog watchdog("opening a long paragraph at 1000 pt");
        ASSERT_TRUE(box.loadBytes(shorter, RichTextBox::FileFormat::Rtf));
        QCoreApplication::processEvents();
    }
    EXPECT_GT(box.document()->pageSize().width(), box.editor()->viewport()->width());
    EXPECT_TRUE(laidOutWithinReach(*box.document()));
}

TEST_F(LargeDocument, LargerBaseFontWidensThePageWhereItMust) {
    ASSERT_TRUE(box.loadBytes(QByteArray("word ").repeated(600000), RichTextBox::FileFormat::Text));
    QCoreApplication::processEvents();
    {
        Watchdog watchdog("laying out in a larger base font");
        box.setBaseFont(QStringLiteral("DejaVu Sans"), 72);
        QCoreApplication::processEvents();
        box.editor()->viewport()->repaint();
    }
    EXPECT_GT(box.document()->pageSize().width(), box.editor()->viewport()->width());
    EXPECT_TRUE(laidOutWithinReach(*box.document()));
}

struct EditCase {
    const char* name;
    std::function<void(RichTextBox&)> edit;
    bool undone; // the edit would make the document too tall on any page
};

class LargeDocumentEdit : public LargeDocument, public ::testing::WithParamInterface<EditCase> {};

// A document of one paragraph that fits the window, as pasting, inserting transcriptions or a larger
// font would push it past the layout's reach.
TEST_P(LargeDocumentEdit, KeepsTheLayoutWithinReach) {
    ASSERT_TRUE(box.loadBytes("{\\rtf1\\ansi\\fs400 " + QByteArray("Wi ").repeated(20000) + "\\par end}",
                              RichTextBox::FileFormat::Rtf));
    QCoreApplication::processEvents();
    const QString before = box.textRtf();
    bool refused = false;
    QObject::connect(&box, &RichTextBox::editRefused, [&refused] { refused = true; });
    {
        Watchdog watchdog(GetParam().name);
        GetParam().edit(box);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        box.editor()->viewport()->repaint();
    }
    EXPECT_EQ(refused, GetParam().undone);
    EXPECT_EQ(box.textRtf() == before, GetParam().undone);
    EXPECT_TRUE(laidOutWithinReach(*box.document()));
}

// Pastes through the clipboard, as Ctrl+V does, and leaves the clipboard empty.
void paste(RichTextBox& box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box.editor()->paste();
    QApplication::clipboard()->clear();
}

void selectFirstParagraph(RichTextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(box.text().indexOf(QStringLiteral("\r\n"))));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LargeDocumentEdit,
    ::testing::Values(EditCase{"LargerFont",
                               [](RichTextBox& box) {
                                   selectFirstParagraph(box);
                                   box.setSelFontSize(1000);
                               },
                               false},
                      EditCase{"PastingOneParagraph",
                               [](RichTextBox& box) { paste(box, QStringLiteral("Wi ").repeated(60000)); },
                               false},
                      EditCase{"PastingLinesTooManyForAnyPage",
                               [](RichTextBox& box) { paste(box, QStringLiteral("Wi\n").repeated(70000)); },
                               true},
                      EditCase{"InsertingTranscriptions",
                               [](RichTextBox& box) {
                                   QList<int> positions;
                                   QList<QStringView> texts;
                                   static const QString transcription = QStringLiteral("[wi:] ");
                                   for (int i = 0; i < 20000; ++i) {
                                       positions.append(i * 3 + 2);
                                       texts.append(transcription);
                                   }
                                   box.beginEditBlock();
                                   box.insertEach(positions, texts, QStringLiteral("Fonvella"), 1000, 0xFF,
                                                  [](qsizetype) { return true; });
                                   box.endEditBlock();
                               },
                               false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(LargeDocument, TypingPastTheLimitIsTakenBackAndReportedOnce) {
    // 12,000 lines at 1000 pt: 600 more pass the height the layout can reach.
    ASSERT_TRUE(box.loadBytes("{\\rtf1\\ansi\\fs2000 " + QByteArray("a\\par ").repeated(12000) + "}",
                              RichTextBox::FileFormat::Rtf));
    QCoreApplication::processEvents();
    const QString before = box.text();
    int refused = 0;
    QObject::connect(&box, &RichTextBox::editRefused, [&refused] { ++refused; });
    box.setSelStart(int(before.size()));
    QTextEdit* edit = box.editor();
    for (int i = 0; i < 600; ++i) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &letter);
    }
    // Each check takes back one step of typing until the document fits again.
    for (int i = 0; i < 2000; ++i)
        QCoreApplication::processEvents();
    const QString after = box.text();
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_GT(after.size(), before.size());
    EXPECT_LT(after.size(), before.size() + 600 * 3);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(laidOutWithinReach(*box.document()));
}

TEST_F(LargeDocument, CtrlEndAnswersWhileTheLayoutCatchesUp) {
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += "line " + QByteArray::number(i) + " of a long plain text document\r\n";
    ASSERT_TRUE(box.loadBytes(text, RichTextBox::FileFormat::Text));
    box.editor()->viewport()->repaint();
    QTextEdit* edit = box.editor();
    const QTextBlock last = box.document()->lastBlock();
    ASSERT_EQ(last.layout()->lineCount(), 0);

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(edit, &end);
    // The key returns having laid out a step, not the whole document; the end follows in later steps.
    EXPECT_EQ(last.layout()->lineCount(), 0);
    EXPECT_EQ(edit->textCursor().position(), 0);
    for (int step = 0; step < 1000 && edit->textCursor().position() == 0; ++step)
        QCoreApplication::processEvents();
    EXPECT_EQ(edit->textCursor().position(), box.document()->characterCount() - 1);
    EXPECT_GT(last.layout()->lineCount(), 0);
    EXPECT_TRUE(edit->viewport()->rect().contains(edit->cursorRect()));
    EXPECT_GT(edit->verticalScrollBar()->value(), kQtPage / 64);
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
