/*
 * Tests RichTextBox, whose text and selection offsets count each paragraph break as "\r\n". The
 * file tests save and load RTF and plain text through TempFolder, checking text, formatting per
 * run, control characters, page breaks and encodings. They also check that a failed load or save
 * leaves the document and the target file as they were. The editing tests drive the
 * selection-based calls, key events and clipboard pastes, and compare insertEach and replaceEach
 * with the same edits made one by one from the end. The helper type appends each Piece at the end
 * with its formatting, and several tests build their documents through it.
 */
#include "platform/core/Ansi.h"
#include "platform/richtext/RichTextBox.h"

#include "tests/support/TempFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One formatted stretch: its text, using \n for paragraph breaks, and the font, size, colour and
// style flags it is typed with.
struct Piece {
    QString text;
    QString font;
    double size;
    int color;
    bool bold, italic, underline, strike;
};

// Appends p at the end: the caret moves to the end with nothing selected, then the formatting set
// there applies to the text inserted next, as FormatSetWithNothingSelectedIsTheNextInsertion
// checks.
void type(RichTextBox& box, const Piece& p) {
    box.setSelStart(box.text().size());
    box.setSelFontName(p.font);
    box.setSelFontSize(p.size);
    box.setSelColor(p.color);
    box.setSelBold(p.bold);
    box.setSelItalic(p.italic);
    box.setSelUnderline(p.underline);
    box.setSelStrikeThru(p.strike);
    box.setSelText(p.text);
}

void expectPiece(RichTextBox& box, int start, const Piece& p) {
    SCOPED_TRACE(p.text.toStdString());
    box.setSelStart(start);
    // Lengths are in text() units, where each \n of the piece counts as \r\n, so "bold\n" selects
    // 6 characters.
    box.setSelLength(int(QString(p.text).replace(u'\n', QStringLiteral("\r\n")).size()));
    EXPECT_EQ(box.selText(), QString(p.text).replace(u'\n', QStringLiteral("\r\n")));
    EXPECT_EQ(box.selFontName(), p.font);
    EXPECT_EQ(box.selFontSize(), p.size);
    EXPECT_EQ(box.selColor(), p.color);
    EXPECT_EQ(box.selBold(), p.bold);
    EXPECT_EQ(box.selItalic(), p.italic);
    EXPECT_EQ(box.selUnderline(), p.underline);
    EXPECT_EQ(box.selStrikeThru(), p.strike);
}

// Covers non-ASCII text, a backslash and braces inside text, breaks at a piece's start and end,
// and each of bold, italic, underline and strike set alone in one piece.
const Piece kPieces[] = {
    {QStringLiteral("中文 text"), QStringLiteral("宋体"), 12, 0, false, false, false, false},
    {QStringLiteral("bold\n"), QStringLiteral("Arial"), 10.5, 0x0000FF, true, false, false, false},
    {QStringLiteral("a\\b {x}"), QStringLiteral("黑体"), 20, 0xFF0000, false, true, false, false},
    {QStringLiteral("\nunder"), QStringLiteral("Times New Roman"), 9, 0x00FF00, false, false, true, false},
    {QStringLiteral("gone\n\n"), QStringLiteral("Fonvella"), 15, 0x123456, false, false, false, true},
};

TEST(RichTextBoxFiles, RtfRoundTripKeepsTextAndRuns) {
    TempFolder folder;
    RichTextBox box;
    for (const Piece& p : kPieces)
        type(box, p);
    const QString text = box.text();
    // The five pieces add up to 35 characters: 7 + 6 + 7 + 7 + 8.
    EXPECT_EQ(text, QStringLiteral("中文 textbold\r\na\\b {x}\r\nundergone\r\n\r\n"));
    ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("doc.rtf"))));

    RichTextBox loaded;
    ASSERT_TRUE(loaded.loadFile(folder.file(QStringLiteral("doc.rtf"))));
    EXPECT_EQ(loaded.text(), text);
    int start = 0;
    // Each piece starts where the previous one ended, with each break counted as two characters.
    for (const Piece& p : kPieces) {
        expectPiece(loaded, start, p);
        start += int(QString(p.text).replace(u'\n', QStringLiteral("\r\n")).size());
    }
    // Writing the loaded document back must give the same RTF as the original, so reloading
    // neither loses nor adds anything.
    EXPECT_EQ(loaded.textRtf(), box.textRtf());
}

TEST(RichTextBoxFiles, RtfRoundTripKeepsFormFeedsAndOtherControlCharacters) {
    TempFolder folder;
    RichTextBox box;
    QString text = QStringLiteral("Section 1\f\r\nSection 2\f");
    // Adds every control character from 1 to 0x1F except CR and LF, each followed by a non-ASCII
    // character. CR and LF are left out because they form paragraph breaks in text().
    for (char16_t u = 1; u < 0x20; ++u) {
        if (u != u'\r' && u != u'\n')
            text += QChar(u) + QStringLiteral("中");
    }
    box.setText(text);
    ASSERT_EQ(box.text(), text);
    ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("doc.rtf"))));
    RichTextBox loaded;
    ASSERT_TRUE(loaded.loadFile(folder.file(QStringLiteral("doc.rtf"))));
    EXPECT_EQ(loaded.text(), text);
}

TEST(RichTextBoxFiles, PageBreakShowsAsALineBreakAndIsSavedBack) {
    TempFolder folder;
    // The same page break is written once as an RTF \page and once as a form feed in plain text;
    // both must load to the same text.
    folder.write(QStringLiteral("pages.rtf"), "{\\rtf1\\ansi first line\\page second line\\par}");
    folder.write(QStringLiteral("pages.txt"), "first line\fsecond line");
    for (const auto& [file, format] : {std::pair{"pages.rtf", RichTextBox::FileFormat::Rtf},
                                       std::pair{"pages.txt", RichTextBox::FileFormat::Text}}) {
        SCOPED_TRACE(file);
        RichTextBox box;
        box.resize(400, 200);
        box.show();
        ASSERT_TRUE(box.loadFile(folder.file(QString::fromLatin1(file)), format));
        // A page break reads back as a form feed followed by a paragraph break.
        const QString text = QStringLiteral("first line\f\r\nsecond line");
        EXPECT_EQ(box.text(), text);
        // Two lines, one below the other, for the view and for the layouts that read the plain text.
        const QTextBlock second = box.document()->lastBlock();
        ASSERT_EQ(second.text(), QStringLiteral("second line"));
        // The second paragraph must lie below the first, so the form feed does not leave both on
        // one line.
        EXPECT_GT(box.document()->documentLayout()->blockBoundingRect(second).top(),
                  box.document()->documentLayout()->blockBoundingRect(box.document()->firstBlock()).top());
        ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("plain.txt")), RichTextBox::FileFormat::Text));
        // Saving as plain text writes the form feed and the CRLF unchanged.
        EXPECT_EQ(folder.read(QStringLiteral("plain.txt")), "first line\f\r\nsecond line");

        ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("saved.rtf"))));
        // RTF output turns the form feed back into \page right after the first line's text.
        EXPECT_TRUE(folder.read(QStringLiteral("saved.rtf")).contains("first line\\page"));
        RichTextBox loaded;
        ASSERT_TRUE(loaded.loadFile(folder.file(QStringLiteral("saved.rtf"))));
        EXPECT_EQ(loaded.text(), text);
    }
}

TEST(RichTextBoxFiles, RtfRoundTripKeepsNulCharacters) {
    TempFolder folder;
    RichTextBox box;
    // NUL characters sit at the start, between other characters and at the very end.
    const QString text = QChar(0) + QStringLiteral("a") + QChar(0) + QStringLiteral("中") + QChar(0);
    box.setText(text);
    ASSERT_EQ(box.text(), text);
    ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("doc.rtf"))));
    RichTextBox loaded;
    ASSERT_TRUE(loaded.loadFile(folder.file(QStringLiteral("doc.rtf"))));
    EXPECT_EQ(loaded.text(), text);
}

TEST(RichTextBoxFiles, TextRtfSetsTheDocument) {
    RichTextBox box;
    ASSERT_TRUE(
        box.setTextRtf(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\b "
                                      "\\'d6\\'d0\\par x}")));
    EXPECT_EQ(box.text(), QStringLiteral("中\r\nx"));
    box.setSelStart(0);
    box.setSelLength(1);
    EXPECT_EQ(box.selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(box.selBold(), true);
    // Text that is not RTF is refused and leaves the current document unchanged.
    EXPECT_FALSE(box.setTextRtf(QStringLiteral("not rtf")));
    EXPECT_EQ(box.text(), QStringLiteral("中\r\nx"));
}

TEST(RichTextBoxFiles, PlainTextLoadsUtf8OrAnsiAndSavesAnsiWithCrLf) {
    TempFolder folder;
    // The three files hold LF-only UTF-8, UTF-8 with a byte order mark, and Ansi-encoded CRLF
    // text. Each is expected to load as CRLF text without the mark.
    folder.write(QStringLiteral("utf8.txt"), QStringLiteral("中文\nline").toUtf8());
    folder.write(QStringLiteral("bom.txt"), "\xEF\xBB\xBF" + QStringLiteral("中文").toUtf8());
    folder.write(QStringLiteral("gbk.txt"), Ansi::encode(QStringLiteral("中文\r\nline")));
    RichTextBox box;
    struct Case {
        const char* file;
        QString text;
    };
    for (const Case& c :
         {Case{"utf8.txt", QStringLiteral("中文\r\nline")}, Case{"bom.txt", QStringLiteral("中文")},
          Case{"gbk.txt", QStringLiteral("中文\r\nline")}}) {
        // Asking for RTF on a plain-text file must still load its text, so each file is read both
        // ways.
        for (const auto format : {RichTextBox::FileFormat::Text, RichTextBox::FileFormat::Rtf}) {
            ASSERT_TRUE(box.loadFile(folder.file(QString::fromLatin1(c.file)), format));
            EXPECT_EQ(box.text(), c.text) << c.file;
        }
    }
    ASSERT_TRUE(box.saveFile(folder.file(QStringLiteral("out.txt")), RichTextBox::FileFormat::Text));
    // The plain-text save is expected to be Ansi::encode of the CRLF text.
    EXPECT_EQ(folder.read(QStringLiteral("out.txt")), Ansi::encode(QStringLiteral("中文\r\nline")));
}

TEST(RichTextBoxFiles, FailedLoadLeavesTheDocumentAndFailedSaveTheTarget) {
    TempFolder folder;
    RichTextBox box;
    box.setText(QStringLiteral("keep"));
    EXPECT_FALSE(box.loadFile(folder.file(QStringLiteral("missing.rtf"))));
    // A folder path fails to load just like a missing file.
    EXPECT_FALSE(box.loadFile(folder.path()));
    EXPECT_EQ(box.text(), QStringLiteral("keep"));

    EXPECT_FALSE(box.saveFile(folder.file(QStringLiteral("no/such/folder/doc.rtf"))));
    folder.write(QStringLiteral("old.rtf"), "old");
    // Leaves the owner only read and execute rights on the folder. Permissions are restored before
    // any check so TempFolder can still remove the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = box.saveFile(folder.file(QStringLiteral("old.rtf")));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Where the permission is not enforced the save may succeed, so the old contents are checked
    // only after a failed save.
    if (!saved) {
        EXPECT_EQ(folder.read(QStringLiteral("old.rtf")), QByteArray("old"));
    }
}

TEST(RichTextBoxEditing, FormatSetWithNothingSelectedIsTheNextInsertion) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    // Caret at 2 with nothing selected: the format calls set what the next insertion gets, not the
    // neighbouring text.
    box.setSelStart(2);
    box.setSelFontName(QStringLiteral("Fonvella"));
    box.setSelColor(0x0000FF);
    box.setSelFontSize(15);
    box.setSelText(QStringLiteral("[x]"));
    EXPECT_EQ(box.text(), QStringLiteral("ab[x]\r\ncd"));
    box.setSelStart(2);
    box.setSelLength(3);
    EXPECT_EQ(box.selFontName(), QStringLiteral("Fonvella"));
    EXPECT_EQ(box.selColor(), 0x0000FF);
    EXPECT_EQ(box.selFontSize(), 15);
    // "ab" keeps its own formatting: another font and colour 0.
    box.setSelStart(0);
    box.setSelLength(2);
    EXPECT_NE(box.selFontName(), QStringLiteral("Fonvella"));
    EXPECT_EQ(box.selColor(), 0);
}

TEST(RichTextBoxEditing, TypingAfterAFormatChangeUsesIt) {
    RichTextBox box;
    box.show();
    box.setText(QStringLiteral("ab"));
    box.setSelStart(2);
    box.setSelFontName(QStringLiteral("Fonvella"));
    box.setSelBold(true);
    EXPECT_EQ(box.selFontName(), QStringLiteral("Fonvella"));
    EXPECT_EQ(box.selBold(), true);
    // A real key press into the editor, so typed text, and not only setSelText, must pick up the
    // pending format.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(box.editor(), &key);
    EXPECT_EQ(box.text(), QStringLiteral("abz"));
    box.setSelStart(2);
    box.setSelLength(1);
    EXPECT_EQ(box.selFontName(), QStringLiteral("Fonvella"));
    EXPECT_EQ(box.selBold(), true);
    box.setSelStart(0);
    box.setSelLength(3);
    // A selection mixing bold and non-bold text reports no value instead of true or false.
    EXPECT_EQ(box.selBold(), std::nullopt);
}

TEST(RichTextBoxEditing, OffsetsAcrossLineBreaksAtAndPastTheEnd) {
    RichTextBox box;
    // The text is 12 characters long, and positions 4, 6 and 11 fall between an \r and its \n.
    box.setText(QStringLiteral("one\r\n\r\ntwo\r\n"));
    const QString text = box.text();
    ASSERT_EQ(text, QStringLiteral("one\r\n\r\ntwo\r\n"));
    for (int start = 0; start <= text.size(); ++start) {
        for (int length = 0; start + length <= text.size(); ++length) {
            box.setSelStart(start);
            box.setSelLength(length);
            // Selections that start or end between \r and \n are skipped; only offsets on either
            // side of a break are compared.
            const bool insideBreak = [&](int pos) {
                return pos > 0 && pos < text.size() && text[pos - 1] == u'\r' && text[pos] == u'\n';
            }(start) || [&](int pos) {
                return pos > 0 && pos < text.size() && text[pos - 1] == u'\r' && text[pos] == u'\n';
            }(start + length);
            if (insideBreak)
                continue;
            ASSERT_EQ(box.selStart(), start);
            ASSERT_EQ(box.selLength(), length);
            ASSERT_EQ(box.selText(), text.mid(start, length)) << start << " " << length;
        }
    }
    // An offset past the end lands at the end, 12, and a length asked for there shrinks to 0.
    box.setSelStart(1000);
    EXPECT_EQ(box.selStart(), text.size());
    box.setSelLength(5);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelText(QStringLiteral("end"));
    EXPECT_EQ(box.text(), text + QStringLiteral("end"));
}

TEST(RichTextBoxEditing, BackwardInsertionsInOneEditBlockLandWhereCounted) {
    RichTextBox box;
    QString expected;
    // Word0 and every seventh word after it end with CRLF; the others end with a space.
    for (int i = 0; i < 200; ++i)
        expected +=
            QStringLiteral("word%1%2").arg(i).arg(i % 7 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    box.setText(expected);
    box.beginEditBlock();
    // Inserting from the end keeps earlier offsets valid, so expected is updated at the same
    // offsets. A position just after an \r would split a break and is skipped.
    for (qsizetype pos = expected.size(); pos > 0; pos -= 9) {
        if (expected[pos - 1] == u'\r')
            continue;
        box.setSelStart(int(pos));
        box.setSelText(QStringLiteral("|"));
        expected.insert(pos, u'|');
    }
    // All insertions happen inside one edit block, where the offset mapping must still follow each
    // change.
    box.endEditBlock();
    EXPECT_EQ(box.text(), expected);
}

TEST(RichTextBoxEditing, ViewFollowsTheSelectionAndUserMovesComeBack) {
    RichTextBox box;
    box.setText(QStringLiteral("hello\r\nworld"));
    // Offset 7 is just past "hello\r\n", so the five selected characters are "world".
    box.setSelStart(7);
    box.setSelLength(5);
    EXPECT_EQ(box.editor()->textCursor().selectedText(), QStringLiteral("world"));
    QTextCursor user = box.editor()->textCursor();
    user.setPosition(1);
    // A caret moved directly in the editor must be what selStart and selLength report.
    box.editor()->setTextCursor(user);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 0);
}

TEST(RichTextBoxEditing, ShiftEnterAndPasteMakeParagraphBreaks) {
    RichTextBox box;
    box.show();
    box.setText(QStringLiteral("ab"));
    box.setSelStart(1);
    // Shift+Return, which QTextEdit normally turns into a line break within a paragraph, must give
    // a real paragraph break counted as CRLF.
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(box.editor(), &shiftEnter);
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb"));

    struct Case {
        const char* name;
        QString format;
        QByteArray data;
        QString text;
    };
    const Case cases[] = {
        {"plain with line separator", QStringLiteral("text/plain"), QStringLiteral("x\u2028y").toUtf8(),
         QStringLiteral("x\r\ny")},
        {"html with br and table", QStringLiteral("text/html"),
         "<p><b>x</b><br>y</p><table><tr><td>c1</td><td>c2</td></tr></table>",
         QStringLiteral("x\r\ny\r\nc1\r\nc2\r\n")},
        {"rtf", QStringLiteral("text/rtf"), "{\\rtf1 x\\line y\\par z}", QStringLiteral("x\r\ny\r\nz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(QString());
        // The clipboard takes ownership of the QMimeData.
        auto* mime = new QMimeData;
        mime->setData(c.format, c.data);
        QApplication::clipboard()->setMimeData(mime);
        box.editor()->paste();
        EXPECT_EQ(box.text(), c.text);
        // Line separators from pasted content must become paragraph breaks, so none are left in
        // the raw document text.
        EXPECT_FALSE(box.document()->toRawText().contains(QChar::LineSeparator));
        // The end offset must still map to the end after a paste that added paragraphs.
        box.setSelStart(box.text().size());
        EXPECT_EQ(box.selStart(), box.text().size());
    }
}

} // namespace

// Defined after the anonymous namespace closes but in the same file, so type and kPieces are still
// visible here.
TEST(RichTextBoxEditing, InsertEachMatchesInsertingOneByOneFromTheEnd) {
    RichTextBox oneByOne;
    RichTextBox together;
    for (const Piece& p : kPieces) {
        type(oneByOne, p);
        type(together, p);
    }
    const int length = int(oneByOne.text().size());
    QList<int> positions;
    QStringList texts;
    for (int pos = 0; pos <= length; ++pos) {
        positions.append(pos);
        texts.append(QStringLiteral("[%1]").arg(pos));
    }
    // Adds a second insertion at position 3, just before "[3]" in the lists, so positions hold
    // 0,1,2,3,3,4,… Going backwards inserts "[3]" first and then "(twice)" in front of it.
    positions.insert(3, positions[3]);
    texts.insert(3, QStringLiteral("(twice)"));

    oneByOne.beginEditBlock();
    // The reference inserts from the last position down so earlier offsets stay valid, setting the
    // same format before each insertion.
    for (qsizetype k = positions.size() - 1; k >= 0; --k) {
        oneByOne.setSelStart(positions[k]);
        oneByOne.setSelFontName(QStringLiteral("Fonvella"));
        oneByOne.setSelColor(0x0000FF);
        oneByOne.setSelFontSize(11);
        oneByOne.setSelText(texts[k]);
    }
    oneByOne.endEditBlock();

    together.beginEditBlock();
    // insertEach gets positions and texts in ascending order plus a callback asked per index;
    // returning true lets it insert them all.
    together.insertEach(positions, QList<QStringView>(texts.cbegin(), texts.cend()),
                        QStringLiteral("Fonvella"), 11, 0x0000FF, [](qsizetype) { return true; });
    together.endEditBlock();

    EXPECT_EQ(together.text(), oneByOne.text());
    EXPECT_EQ(together.textRtf(), oneByOne.textRtf());
    // The caret must end where the one-by-one reference leaves it.
    EXPECT_EQ(together.selStart(), oneByOne.selStart());
}

TEST(RichTextBoxEditing, InsertEachStopsWhenToldAndKeepsWhatItInserted) {
    RichTextBox box;
    box.setText(QStringLiteral("a b c d"));
    QList<qsizetype> asked;
    // The callback is asked for each index from last to first. At k = 1 it returns false, so "4"
    // at 7 and "3" at 5 stay, "2" is never inserted and index 0 is never asked.
    box.insertEach({1, 3, 5, 7}, {u"1", u"2", u"3", u"4"}, QStringLiteral("Arial"), 10, 0, [&](qsizetype k) {
        asked.append(k);
        return k >= 2;
    });
    EXPECT_EQ(box.text(), QStringLiteral("a b c3 d4"));
    EXPECT_EQ(asked, (QList<qsizetype>{3, 2, 1}));
}

// Stretches within a run, across runs and paragraphs, at a paragraph's start, next to each other and
// at the very end; a replacement may be longer, shorter or hold a line break.
TEST(RichTextBoxEditing, ReplaceEachMatchesReplacingOneByOneFromTheEnd) {
    RichTextBox oneByOne;
    RichTextBox together;
    for (const Piece& p : kPieces) {
        type(oneByOne, p);
        type(together, p);
    }
    // "中文 textbold\r\na\\b {x}\r\nundergone\r\n\r\n"
    const QList<int> starts = {0, 3, 8, 11, 15, 17, 22, 27, 31};
    // Start 11 with length 4 covers the first break and "a\" of the third piece, so "\r\nLF"
    // replaces a paragraph break across two runs. Start 31 with length 2 is the final break.
    const QList<int> lengths = {2, 4, 3, 4, 1, 2, 2, 4, 2};
    const QStringList texts = {u"A"_s,   u"TEXT"_s, u"Bx"_s,    u"\r\nLF"_s, u"Z"_s,
                               u"two"_s, u"UN"_s,   u"gone!"_s, u"end"_s};

    oneByOne.beginEditBlock();
    for (qsizetype k = starts.size() - 1; k >= 0; --k) {
        oneByOne.setSelStart(starts[k]);
        oneByOne.setSelLength(lengths[k]);
        oneByOne.setSelText(texts[k]);
    }
    oneByOne.endEditBlock();

    together.beginEditBlock();
    // Every stretch is given in offsets of the original text, in ascending order, the same values
    // the reference's backward loop uses.
    together.replaceEach(starts, lengths, texts);
    together.endEditBlock();

    EXPECT_EQ(together.text(), oneByOne.text());
    EXPECT_EQ(together.textRtf(), oneByOne.textRtf());
    EXPECT_EQ(together.selStart(), oneByOne.selStart());
}

TEST(RichTextBoxEditing, ReplaceEachInAnEditBlockIsOneUndoStep) {
    RichTextBox box;
    for (const Piece& p : kPieces)
        type(box, p);
    const QString text = box.text();
    const QString rtf = box.textRtf();
    // Undo is enabled and the stacks cleared, so the only step left to undo is the replacement
    // below.
    box.document()->setUndoRedoEnabled(true);
    box.document()->clearUndoRedoStacks();
    box.beginEditBlock();
    box.replaceEach({0, 8}, {2, 3}, {u"A"_s, u"B"_s});
    box.endEditBlock();
    ASSERT_NE(box.text(), text);
    box.document()->undo();
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.textRtf(), rtf);
    // Nothing before the replacement is left to undo, so the whole edit block was a single step.
    EXPECT_FALSE(box.document()->isUndoAvailable());
}
