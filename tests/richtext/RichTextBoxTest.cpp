/*
 * Drives RichTextBox through its public calls and through key and mouse events sent to its inner
 * QTextEdit, then checks what the selection, format and layout accessors report. Positions follow
 * the box's own counting, where a line break is two characters. Format reads return std::nullopt
 * when the selection mixes values. Layout tests first size, show and pump events so the document
 * has a real page width, and the double-click test runs once per DoubleClickCase row.
 */
#include "platform/richtext/RichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// setText stores every line break as CR LF, and positions count the pair as two characters: in
// "ab\r\ncd\r\nef" the "c" sits at 4 and the end at 10.
TEST(RichTextBoxPositions, CountLineBreaksAsTwo) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd\nef"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\ncd\r\nef"));
    box.setSelStart(4);
    box.setSelLength(2);
    EXPECT_EQ(box.selText(), QStringLiteral("cd"));
    box.setSelStart(1);
    // Starting at 1 with length 4 takes "b", both halves of the break and "c", so a selection can
    // cross a line break.
    box.setSelLength(4);
    EXPECT_EQ(box.selText(), QStringLiteral("b\r\nc"));
    // A start past the end is clamped to the text length, 10 here, and setSelText at that point
    // appends.
    box.setSelStart(100);
    EXPECT_EQ(box.selStart(), 10);
    box.setSelText(QStringLiteral("!"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\ncd\r\nef!"));
}

TEST(RichTextBoxFormats, MixedSelectionReadsAsNeither) {
    RichTextBox box;
    box.setText(QStringLiteral("plain"));
    // With an empty selection at the end, setSelBold sets the format of what is typed next, so the
    // inserted "BOLD" comes out bold.
    box.setSelStart(5);
    box.setSelBold(true);
    box.setSelText(QStringLiteral("BOLD"));
    box.setSelStart(5);
    box.setSelLength(4);
    EXPECT_EQ(box.selBold(), true);
    // Positions 3 to 6 cover "in" from the plain text and "BO" from the bold text, so selBold can
    // report neither value.
    box.setSelStart(3);
    box.setSelLength(4);
    EXPECT_EQ(box.selBold(), std::nullopt);
    // setSelColor lays one colour over the mixed span, after which selColor reads it back as a
    // single value.
    box.setSelColor(0xFF0000);
    EXPECT_EQ(box.selColor(), 0xFF0000);
}

TEST(RichTextBoxEditBlock, LinesWrapAgainAfterTheBlock) {
    RichTextBox box;
    // Showing the box and pumping events lets it lay out once, which gives the document the page
    // width the wrapping depends on.
    box.resize(300, 200);
    box.show();
    QCoreApplication::processEvents();
    // The editor must already wrap at a known width before the edit block, or the width check
    // after it would prove nothing.
    ASSERT_GT(box.document()->pageSize().width(), 0);
    // The 200 words go in between beginEditBlock and endEditBlock. The checks after pumping events
    // require the wrap width to survive the block, so the document stays no wider than the
    // viewport.
    box.beginEditBlock();
    box.setSelText(QStringLiteral("word ").repeated(200));
    box.endEditBlock();
    QCoreApplication::processEvents();
    EXPECT_GT(box.document()->pageSize().width(), 0);
    EXPECT_LE(box.document()->size().width(), box.editor()->viewport()->width());
}

TEST(RichTextBoxLayout, UnshapedLayoutKeepsTheDocumentItsFontsAndTheWrapping) {
    RichTextBox box;
    box.setBaseFont(QStringLiteral("宋体"), 11);
    box.resize(300, 200);
    box.show();
    box.setText(QStringLiteral("word 词 ").repeated(100));
    box.setSelStart(5);
    box.setSelLength(1);
    box.setSelBold(true);
    // The RTF taken before layOutUnshaped is the reference: the call may change how lines are laid
    // out but not the text, the fonts or the bold character at 5.
    const QString rtf = box.textRtf();
    box.layOutUnshaped();
    EXPECT_EQ(box.textRtf(), rtf);
    EXPECT_EQ(box.baseFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(box.selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(box.selFontSize(), 11);
    EXPECT_EQ(box.selBold(), true);
    // More than ten line heights tall and no wider than the viewport means the 700 characters
    // still wrap after the unshaped layout.
    EXPECT_GT(box.document()->size().height(), 10 * box.fontMetrics().height());
    EXPECT_LE(box.document()->size().width(), box.editor()->viewport()->width());
}

// Sends a key press and then its release straight to the widget with sendEvent, which delivers
// synchronously, so the key's effect is visible when the call returns.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// Qt binds Ctrl+Y to redo on its offscreen platform but not on X11, where the editor binds it itself.
TEST(RichTextBoxKeys, CtrlYAndCtrlShiftZRedo) {
    RichTextBox box;
    box.show();
    QTextEdit* edit = box.editor();
    for (const Qt::KeyboardModifiers redo :
         {Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        // Plain Ctrl pairs with Y and Ctrl+Shift pairs with Z, which gives the two redo shortcuts
        // under test.
        const int key = redo & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y;
        SCOPED_TRACE(key);
        // Each round starts from an empty editor and one undoable insertion, so Ctrl+Z must empty
        // the text before the redo key can bring it back.
        edit->clear();
        edit->insertPlainText(QStringLiteral("typed"));
        pressKey(edit, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(box.text(), QString());
        pressKey(edit, key, redo);
        EXPECT_EQ(box.text(), QStringLiteral("typed"));
    }
}

// One double-click case: the text to load, the index of the character to click and the text the
// click must select. name becomes the test's suffix.
struct DoubleClickCase {
    const char* name;
    QString text;
    int clicked; // the character under the pointer
    QString selected;
};

class RichTextBoxDoubleClick : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(RichTextBoxDoubleClick, SelectsTheEnglishWordAlone) {
    const DoubleClickCase& c = GetParam();
    RichTextBox box;
    box.resize(400, 200);
    box.show();
    box.setText(c.text);
    QTextEdit* edit = box.editor();
    // cursorRect at a position is the caret at the character's left edge, and the caret one
    // position later marks its right edge.
    QTextCursor at(box.document());
    at.setPosition(c.clicked);
    // The middle of the character: between its left edge and the next character's.
    const QRect left = edit->cursorRect(at);
    at.setPosition(c.clicked + 1);
    // Averaging the two caret centres puts the pointer in the middle of the character, away from
    // the boundary where hit testing could land on a neighbour.
    const QPointF point((left.center().x() + edit->cursorRect(at).center().x()) / 2.0, left.center().y());
    QMouseEvent click(QEvent::MouseButtonDblClick, point, edit->viewport()->mapToGlobal(point),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // QTextEdit takes mouse input on its viewport, so the double-click goes there with the point
    // in viewport coordinates and its global counterpart.
    QApplication::sendEvent(edit->viewport(), &click);
    EXPECT_EQ(box.selText(), c.selected);
}

// In each row the clicked index falls on a letter of the English word, for example 4 in "你好。Hello"
// is the "e". The selection must stop at the Chinese punctuation or the space, and for "don't" it
// must keep the apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Words, RichTextBoxDoubleClick,
    ::testing::Values(
        DoubleClickCase{"AfterChineseFullStop", QStringLiteral("你好。Hello"), 4, QStringLiteral("Hello")},
        DoubleClickCase{"AfterChineseComma", QStringLiteral("学习，English"), 3, QStringLiteral("English")},
        DoubleClickCase{"BeforeChineseFullStop", QStringLiteral("Hello。你好"), 1, QStringLiteral("Hello")},
        DoubleClickCase{"WithApostrophe", QStringLiteral("。don't"), 3, QStringLiteral("don't")},
        DoubleClickCase{"AmongEnglishWords", QStringLiteral("say hello now"), 5, QStringLiteral("hello")}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

} // namespace
