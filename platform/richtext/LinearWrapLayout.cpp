#include "platform/richtext/LinearWrapLayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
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

qreal heightOf(const QTextLayout& layout) {
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

} // namespace

LinearWrapLayout::LinearWrapLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

void LinearWrapLayout::layOut(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(block.textDirection());
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    const bool wordsOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    QString text = block.text();
    // The text being composed by an input method is laid out with the block's.
    if (!layout->preeditAreaText().isEmpty())
        text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
    const std::vector<int> ends = wordsOrAnywhere ? runEnds(text) : std::vector<int>();
    auto end = ends.cbegin();
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const int from = line.textStart();
        end = std::upper_bound(end, ends.cend(), from);
        const int runEnd = end == ends.cend() ? static_cast<int>(text.size()) : *end;
        bool broken = false;
        if (wordsOrAnywhere && runEnd - from > kShortRun) {
            // Where the run does not fit the line, the line breaks anywhere, as the standard layout
            // decides after scanning the run to its end.
            layout->setTextOption(anywhere);
            line.setLineWidth(lineWidth);
            layout->setTextOption(option);
            broken = from + line.textLength() < runEnd;
        }
        if (!broken)
            line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
}

void LinearWrapLayout::stack() {
    const qreal margin = document()->documentMargin();
    qreal y = margin;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        block.layout()->setPosition(QPointF(margin, y));
        y += heightOf(*block.layout());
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
        block.layout()->draw(painter, QPointF(), selections, context.clip);
        if (context.cursorPosition >= start && context.cursorPosition < end)
            block.layout()->drawCursor(painter, QPointF(), context.cursorPosition - start,
                                       cursorWidth.isValid() ? cursorWidth.toInt() : 1);
    }
    painter->restore();
}

int LinearWrapLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    QTextBlock hit = document()->begin();
    for (QTextBlock block = hit.next(); block.isValid() && block.layout()->position().y() < point.y();
         block = block.next())
        hit = block;
    const QTextLayout* layout = hit.layout();
    const int count = layout->lineCount();
    const QPointF local = point - layout->position();
    if (count == 0 || local.y() < 0)
        return accuracy == Qt::FuzzyHit ? hit.position() : -1;
    if (local.y() >= heightOf(*layout))
        return accuracy == Qt::FuzzyHit ? hit.position() + hit.length() - 1 : -1;
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QTextLine line = layout->lineAt(mid);
        if (line.y() + line.height() <= local.y())
            lo = mid + 1;
        else
            hi = mid;
    }
    const QTextLine line = layout->lineAt(lo);
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return hit.position() + line.xToCursor(local.x(), accuracy == Qt::ExactHit
                                                          ? QTextLine::CursorOnCharacter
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
    if (!block.isValid() || block.layout()->lineCount() == 0)
        return {};
    return {block.layout()->position(), QSizeF(qMax(0.0, lineWidth), heightOf(*block.layout()))};
}
