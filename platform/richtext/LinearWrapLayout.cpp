#include "platform/richtext/LinearWrapLayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

// A line starting in a longer run without a break opportunity is first broken anywhere, which costs
// the line's length only.
constexpr int kShortRun = 64;

// The positions, ascending, where a run without a break opportunity ends: at each white space and at
// each line-break opportunity.
std::vector<int> runEnds(const QString& text) {
    std::vector<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int at = 0;
    for (qsizetype boundary = finder.toNextBoundary(); boundary >= 0; boundary = finder.toNextBoundary()) {
        for (; at < boundary; ++at) {
            if (text.at(at).isSpace())
                ends.push_back(at);
        }
        ends.push_back(static_cast<int>(boundary));
    }
    return ends;
}

// Lines of a piece that end this close to where it was cut are laid out again with the next piece:
// the characters after a position decide whether a line may break there.
constexpr int kCutMargin = 64;
// Lines of a long paragraph made at once to be painted: more than a screen shows.
constexpr int kLinesPerPaint = 256;

// Where the lines of a long paragraph start and how they stand, kept with the paragraph.
struct ParagraphLines : QTextBlockUserData {
    struct Line {
        int start;
        qreal y;
        qreal height;
    };
    std::vector<Line> lines;
    int length = 0; // of the paragraph's text

    int end(std::size_t k) const { return k + 1 < lines.size() ? lines[k + 1].start : length; }
    qreal height() const { return lines.empty() ? 0 : lines.back().y + lines.back().height; }
};

const ParagraphLines* paragraphLines(const QTextBlock& block) {
    return dynamic_cast<const ParagraphLines*>(block.userData());
}

qreal heightOf(const QTextBlock& block) {
    if (const ParagraphLines* lines = paragraphLines(block))
        return lines->height();
    const QTextLayout& layout = *block.layout();
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

// Wraps the layout's text into lines of the width, one under the other from the top. The text starts
// `offset` characters into a paragraph of `size` characters whose run ends are `ends`.
void wrap(QTextLayout& layout, const QTextOption& option, qreal width, const std::vector<int>& ends,
          int offset, int size) {
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    const bool wordsOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    auto end = ends.cbegin();
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const int from = offset + line.textStart();
        end = std::upper_bound(end, ends.cend(), from);
        const int runEnd = end == ends.cend() ? size : *end;
        bool broken = false;
        if (wordsOrAnywhere && runEnd - from > kShortRun) {
            // Where the run does not fit the line, the line breaks anywhere, as the standard layout
            // decides after scanning the run to its end.
            layout.setTextOption(anywhere);
            line.setLineWidth(width);
            layout.setTextOption(option);
            broken = from + line.textLength() < runEnd;
        }
        if (!broken)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// The formats of the paragraph's characters from `from` to `to`, for a layout of those characters.
QList<QTextLayout::FormatRange> formatsOf(const QTextBlock& block, int from, int to) {
    QList<QTextLayout::FormatRange> ranges;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(fragment.position() - block.position(), from);
        const int end = std::min(fragment.position() - block.position() + fragment.length(), to);
        if (start < end)
            ranges.append({start - from, end - start, fragment.charFormat()});
    }
    return ranges;
}

} // namespace

LinearWrapLayout::LinearWrapLayout(QTextDocument* document, int longParagraph)
    : QAbstractTextDocumentLayout(document), longParagraph(longParagraph),
      piece(std::max(longParagraph / 8, 4 * kCutMargin)) {}

QTextOption LinearWrapLayout::optionFor(const QTextBlock& block) const {
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(block.textDirection());
    return option;
}

void LinearWrapLayout::layOut(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    const QTextOption option = optionFor(block);
    QString text = block.text();
    // The text being composed by an input method is laid out with the block's.
    const bool composing = !layout->preeditAreaText().isEmpty();
    if (composing)
        text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
    const std::vector<int> ends =
        option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere ? runEnds(text) : std::vector<int>();
    QTextBlock paragraph = block;
    if (text.size() > longParagraph && !composing && !(option.alignment() & Qt::AlignJustify)) {
        layout->clearLayout();
        paragraph.setUserData(linesInPieces(block, text, ends).release());
        return;
    }
    paragraph.setUserData(nullptr);
    const auto size = static_cast<int>(text.size());
    text.clear(); // the layout has a copy of its own
    wrap(*layout, option, lineWidth, ends, 0, size);
}

std::unique_ptr<QTextBlockUserData> LinearWrapLayout::linesInPieces(const QTextBlock& block,
                                                                    const QString& text,
                                                                    const std::vector<int>& ends) const {
    auto lines = std::make_unique<ParagraphLines>();
    lines->length = static_cast<int>(text.size());
    const QTextOption option = optionFor(block);
    qreal y = 0;
    int length = piece;
    for (int from = 0; from < lines->length;) {
        const int to = std::min(lines->length, from + length);
        const bool last = to == lines->length;
        QTextLayout layout(text.mid(from, to - from), document()->defaultFont(), paintDevice());
        layout.setFormats(formatsOf(block, from, to));
        wrap(layout, option, lineWidth, ends, from, lines->length);
        int next = from;
        for (int k = 0; k < layout.lineCount(); ++k) {
            const QTextLine line = layout.lineAt(k);
            const int end = from + line.textStart() + line.textLength();
            if (!last && end > to - kCutMargin)
                break;
            lines->lines.push_back({from + line.textStart(), y, line.height()});
            y += line.height();
            next = end;
        }
        // A line longer than the piece needs a longer piece.
        length = next == from ? length * 2 : piece;
        from = next;
    }
    return lines;
}

std::unique_ptr<QTextLayout> LinearWrapLayout::linesOf(const QTextBlock& block, int first, int last) const {
    const ParagraphLines& lines = *paragraphLines(block);
    const int from = lines.lines[std::size_t(first)].start;
    const int to = lines.end(std::size_t(last));
    QTextCursor slice(block);
    slice.setPosition(block.position() + from);
    slice.setPosition(block.position() + to, QTextCursor::KeepAnchor);
    const QString text = slice.selectedText();
    auto layout = std::make_unique<QTextLayout>(text, document()->defaultFont(), paintDevice());
    layout->setFormats(formatsOf(block, from, to));
    // The lines break where they broke when the paragraph was laid out: none of them ends the text
    // but the last, which fits its line.
    wrap(*layout, optionFor(block), lineWidth, runEnds(text), 0, static_cast<int>(text.size()));
    for (int k = 0; k < layout->lineCount() && first + k <= last; ++k)
        layout->lineAt(k).setPosition(QPointF(0, lines.lines[std::size_t(first + k)].y));
    layout->setPosition(block.layout()->position());
    return layout;
}

void LinearWrapLayout::stack() {
    const qreal margin = document()->documentMargin();
    qreal y = margin;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        block.layout()->setPosition(QPointF(margin, y));
        y += heightOf(block);
    }
    contentHeight = y - margin;
}

void LinearWrapLayout::documentChanged(int from, int /*charsRemoved*/, int charsAdded) {
    const QSizeF before = documentSize();
    const qreal pageWidth = document()->pageSize().width();
    // Without a page width the edits wait for one, which lays the whole document out.
    if (pageWidth <= 0) {
        lineWidth = -1;
        return;
    }
    const qreal width = qMax(0.0, pageWidth - 2 * document()->documentMargin());
    QTextBlock first = document()->findBlock(from);
    QTextBlock last = document()->findBlock(from + charsAdded);
    if (width != lineWidth || !first.isValid() || !last.isValid()) {
        first = document()->begin();
        last = document()->lastBlock();
        lineWidth = width;
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        layOut(block);
        if (block == last)
            break;
    }
    stack();
    if (documentSize() != before)
        emit documentSizeChanged(documentSize());
    emit update();
}

void LinearWrapLayout::draw(QPainter* painter, const PaintContext& context) {
    const QVariant cursorWidth = property("cursorWidth");
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block);
        if (context.clip.isValid() && bounds.top() > context.clip.bottom())
            break;
        if (bounds.isEmpty() || (context.clip.isValid() && !bounds.intersects(context.clip)))
            continue;
        const int start = block.position();
        const int end = start + block.length();
        QList<QTextLayout::FormatRange> selections;
        // A selection that goes on past the block's end also marks its paragraph separator.
        for (const Selection& selection : context.selections) {
            const int from = selection.cursor.selectionStart();
            const int to = selection.cursor.selectionEnd();
            if (from < end && to > start && to > from)
                selections.append({from - start, to - from, selection.format});
        }
        const int caretWidth = cursorWidth.isValid() ? cursorWidth.toInt() : 1;
        if (paragraphLines(block)) {
            drawLines(painter, context, block, selections, caretWidth);
            continue;
        }
        block.layout()->draw(painter, QPointF(), selections, context.clip);
        if (context.cursorPosition >= start && context.cursorPosition < end)
            block.layout()->drawCursor(painter, QPointF(), context.cursorPosition - start, caretWidth);
    }
    painter->restore();
}

int LinearWrapLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    QTextBlock hit = document()->begin();
    for (QTextBlock block = hit.next(); block.isValid() && block.layout()->position().y() < point.y();
         block = block.next())
        hit = block;
    const ParagraphLines* long_ = paragraphLines(hit);
    const QTextLayout* layout = hit.layout();
    const int count = long_ ? static_cast<int>(long_->lines.size()) : layout->lineCount();
    const QPointF local = point - layout->position();
    if (count == 0 || local.y() < 0)
        return accuracy == Qt::FuzzyHit ? hit.position() : -1;
    if (local.y() >= heightOf(hit))
        return accuracy == Qt::FuzzyHit ? hit.position() + hit.length() - 1 : -1;
    const auto bottomOf = [&](int k) {
        if (long_)
            return long_->lines[std::size_t(k)].y + long_->lines[std::size_t(k)].height;
        const QTextLine line = layout->lineAt(k);
        return line.y() + line.height();
    };
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (bottomOf(mid) <= local.y())
            lo = mid + 1;
        else
            hi = mid;
    }
    std::unique_ptr<QTextLayout> made;
    int offset = 0;
    QTextLine line;
    if (long_) {
        // With the line after it, as a line that ends its layout takes hits past its end differently.
        made = linesOf(hit, lo, std::min(lo + 1, count - 1));
        offset = long_->lines[std::size_t(lo)].start;
        line = made->lineAt(0);
    } else {
        line = layout->lineAt(lo);
    }
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return hit.position() + offset +
           line.xToCursor(local.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                              : QTextLine::CursorBetweenCharacters);
}

int LinearWrapLayout::pageCount() const {
    return 1;
}

QSizeF LinearWrapLayout::documentSize() const {
    return {qMax(0.0, document()->pageSize().width()), contentHeight + 2 * document()->documentMargin()};
}

QRectF LinearWrapLayout::frameBoundingRect(QTextFrame* frame) const {
    return frame == document()->rootFrame() ? QRectF(QPointF(), documentSize()) : QRectF();
}

QRectF LinearWrapLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || (!paragraphLines(block) && block.layout()->lineCount() == 0))
        return {};
    return {block.layout()->position(), QSizeF(qMax(0.0, lineWidth), heightOf(block))};
}

void LinearWrapLayout::drawLines(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                                 const QList<QTextLayout::FormatRange>& selections, int caretWidth) const {
    const ParagraphLines& lines = *paragraphLines(block);
    const qreal top = block.layout()->position().y();
    const auto count = static_cast<int>(lines.lines.size());
    const auto topOf = [&](int k) { return top + lines.lines[std::size_t(k)].y; };
    const auto bottomOf = [&](int k) { return topOf(k) + lines.lines[std::size_t(k)].height; };
    // The lines that a layout paints within the clip: those touching it.
    int first = 0;
    int last = count - 1;
    if (context.clip.isValid()) {
        while (first < last && bottomOf(first) < context.clip.top())
            ++first;
        last = first;
        while (last + 1 < count && topOf(last + 1) <= context.clip.bottom())
            ++last;
    }
    const int caret = context.cursorPosition - block.position();
    // Each part is made with the line after it, which it does not paint, so that its lines are painted
    // as in the whole paragraph: none as the last of its layout. A selection from before the part
    // starts before its layout.
    constexpr qreal kEdge = 1.0 / 128;
    for (int k = first; k <= last; k += kLinesPerPaint) {
        const int upTo = std::min(last, k + kLinesPerPaint - 1);
        const int after = std::min(count - 1, upTo + 1);
        const int from = lines.lines[std::size_t(k)].start;
        const int to = lines.end(std::size_t(after));
        const bool ends = after == count - 1;
        // Past the paragraph's end a selection also marks its separator.
        QList<QTextLayout::FormatRange> cut;
        for (const QTextLayout::FormatRange& range : selections) {
            const int end = ends ? range.start + range.length : std::min(range.start + range.length, to);
            if (end > from)
                cut.append({range.start - from, end - range.start, range.format});
        }
        QRectF painted(QPointF(-1e6, topOf(k)), QPointF(1e6, bottomOf(upTo) - kEdge));
        if (context.clip.isValid())
            painted &= context.clip;
        const std::unique_ptr<QTextLayout> layout = linesOf(block, k, after);
        layout->draw(painter, QPointF(), cut, painted);
        const int caretTo = lines.end(std::size_t(upTo));
        if (caret >= from && (caret < caretTo || (upTo == count - 1 && caret == caretTo)))
            layout->drawCursor(painter, QPointF(), caret - from, caretWidth);
    }
}
