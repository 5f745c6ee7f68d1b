#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

class QTextBlockUserData;

// Lays a document out as a column of paragraphs, each wrapped as the standard layout wraps (at word
// boundaries, anywhere where a word does not fit a line), in time linear in the paragraph's length:
// the standard layout scans a run of characters without a break opportunity to its end once for each
// line the run fills. It lays out plain paragraphs only: no tables, frames, images or margins.
// Qt needs about 30 bytes a character of a paragraph while it lays the paragraph out, so a paragraph
// longer than `longParagraph` is laid out an eighth of that at a time and keeps only where its lines
// start; its lines are made again where they are painted or hit. Its own layout then holds no lines,
// so a view places the caret of such a paragraph at its top when it scrolls to the caret, and moves
// the caret up or down a paragraph at a time.
class LinearWrapLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    static constexpr int kLongParagraph = 1 << 17;

    explicit LinearWrapLayout(QTextDocument* document, int longParagraph = kLongParagraph);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    QTextOption optionFor(const QTextBlock& block) const;
    void layOut(const QTextBlock& block) const;
    // Where the long paragraph's lines start and how they stand; `ends` are its run ends.
    std::unique_ptr<QTextBlockUserData> linesInPieces(const QTextBlock& block, const QString& text,
                                                      const std::vector<int>& ends) const;
    // The long paragraph's lines from `first` up to `last`, as a layout of their text alone.
    std::unique_ptr<QTextLayout> linesOf(const QTextBlock& block, int first, int last) const;
    void drawLines(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                   const QList<QTextLayout::FormatRange>& selections, int caretWidth) const;
    void stack();

    const int longParagraph;
    const int piece;      // characters of a long paragraph laid out at a time
    qreal lineWidth = -1; // of the lines laid out; negative while the page has no width
    qreal contentHeight = 0;
};
