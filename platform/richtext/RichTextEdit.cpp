#include "platform/richtext/RichTextEdit.h"

#include "platform/richtext/DocumentRuns.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace {

const QStringList& rtfMimeTypes() {
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("text/richtext"),
                                   QStringLiteral("application/rtf"), QStringLiteral("application/x-rtf")};
    return types;
}

std::optional<FormattedText> pastedRuns(const QMimeData* source) {
    for (const QString& type : rtfMimeTypes()) {
        if (source->hasFormat(type)) {
            if (auto runs = RtfReader::read(source->data(type)))
                return runs;
        }
    }
    if (source->hasHtml()) {
        QTextDocument html;
        html.setHtml(source->html());
        return DocumentRuns::read(html);
    }
    if (source->hasText()) {
        QString text = source->text();
        text.replace(QChar::LineSeparator, u'\n');
        return FormattedText{{text, {}}};
    }
    return std::nullopt;
}

// The characters of an English word as a double click takes it.
bool isWordCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'\'';
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent) {
    // The layout reports every change it lays out; a page size without a height that QTextEdit has
    // just set gets one before any step goes past the first screen.
    QTextDocument* doc = document();
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::update, this, [doc] {
        const QSizeF page = doc->pageSize();
        if (page.height() < 0)
            doc->setPageSize(QSizeF(page.width(), kPageHeight));
    });
}

void RichTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier) {
        if (!isReadOnly())
            redo();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !textCursor().hasSelection())
        return;
    // Qt's word boundaries join an English word to the Chinese punctuation next to it, or cut it at an
    // apostrophe; the selection becomes the run of English word characters under the pointer.
    const int pointer = cursorForPosition(event->position().toPoint()).position();
    const QTextBlock block = document()->findBlock(pointer);
    const QString text = block.text();
    int at = pointer - block.position();
    if (at == text.size() || !isWordCharacter(text[at]))
        --at;
    if (at < 0 || !isWordCharacter(text[at]))
        return;
    int from = at;
    while (from > 0 && isWordCharacter(text[from - 1]))
        --from;
    int to = at + 1;
    while (to < text.size() && isWordCharacter(text[to]))
        ++to;
    QTextCursor word = textCursor();
    if (word.selectionStart() == block.position() + from && word.selectionEnd() == block.position() + to)
        return;
    word.setPosition(block.position() + from);
    word.setPosition(block.position() + to, QTextCursor::KeepAnchor);
    setTextCursor(word);
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    if (isReadOnly())
        return false;
    for (const QString& type : rtfMimeTypes())
        if (source->hasFormat(type))
            return true;
    return source->hasHtml() || source->hasText();
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly())
        return;
    const std::optional<FormattedText> runs = pastedRuns(source);
    if (!runs)
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Runs without a format of their own take the format at the caret, as typed text does.
    const QTextCharFormat here = cursor.charFormat();
    for (const TextRun& run : *runs) {
        if (run.format == CharFormat{})
            cursor.insertText(run.text, here);
        else
            DocumentRuns::insert(cursor, {run});
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}
