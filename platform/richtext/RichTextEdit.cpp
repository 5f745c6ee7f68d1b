#include "platform/richtext/RichTextEdit.h"

#include "platform/richtext/DocumentRuns.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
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

// Characters laid out in one step towards the end: about a twentieth of a second of layout.
constexpr int kLayoutStep = 256 * 1024;

bool laidOut(const QTextBlock& block) {
    return block.layout()->lineCount() > 0;
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The layout reports every change it lays out; a page size without a height that QTextEdit has
    // just set gets one before any step goes past the first screen.
    QTextDocument* doc = document();
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::update, this, [doc] {
        const QSizeF page = doc->pageSize();
        if (page.height() < 0)
            doc->setPageSize(QSizeF(page.width(), kPageHeight));
    });
}

qreal RichTextEdit::pageWidth() const {
    return qMax<qreal>(viewport()->width(), minimumPageWidth);
}

void RichTextEdit::setMinimumPageWidth(qreal width) {
    // Each change of the page lays the whole document out again, so the page follows the edits of a
    // document near the limit in steps: a quarter wider than needed, narrower once twice too wide.
    if (width <= minimumPageWidth && 2 * width > minimumPageWidth)
        return;
    minimumPageWidth = width * 1.25;
    // A page without a width (a load or a bulk edit in progress) takes it when it gets one.
    const QSizeF page = document()->pageSize();
    if (page.width() > 0 && page.width() != pageWidth())
        document()->setPageSize(QSizeF(pageWidth(), kPageHeight));
}

void RichTextEdit::layOutTowardsEnd() {
    if (pendingEndKey == 0)
        return;
    QTextDocument* doc = document();
    if (!laidOut(doc->lastBlock())) {
        // The layout goes from the start: the blocks laid out are the first ones.
        int lo = 0;
        int hi = doc->blockCount() - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (laidOut(doc->findBlockByNumber(mid)))
                lo = mid + 1;
            else
                hi = mid;
        }
        const int next = doc->findBlockByNumber(lo).position() + kLayoutStep;
        (void)doc->documentLayout()->blockBoundingRect(doc->findBlock(qMin(next, doc->characterCount() - 1)));
        if (!laidOut(doc->lastBlock())) {
            QMetaObject::invokeMethod(
                this, [this] { layOutTowardsEnd(); }, Qt::QueuedConnection);
            return;
        }
    }
    QKeyEvent end(QEvent::KeyPress, pendingEndKey, pendingEndModifiers);
    pendingEndKey = 0;
    QTextEdit::keyPressEvent(&end);
}

void RichTextEdit::mousePressEvent(QMouseEvent* event) {
    pendingEndKey = 0;
    QTextEdit::mousePressEvent(event);
}

void RichTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfDocument) ||
                       event->matches(QKeySequence::SelectEndOfDocument);
    const bool modifier = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                          event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
    if (!modifier)
        pendingEndKey = 0;
    if (toEnd && !laidOut(document()->lastBlock())) {
        pendingEndKey = event->key();
        pendingEndModifiers = event->modifiers();
        event->accept();
        layOutTowardsEnd();
        return;
    }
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

void RichTextEdit::resizeEvent(QResizeEvent* event) {
    if (lineWrapMode() != WidgetWidth || event->oldSize().width() == event->size().width()) {
        QTextEdit::resizeEvent(event);
        return;
    }
    document()->setPageSize(QSizeF(pageWidth(), kPageHeight));
    // With the width unchanged QTextEdit only fits its scroll bars to the new layout.
    QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QTextEdit::resizeEvent(&heightOnly);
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
