#pragma once

#include <QAbstractTextDocumentLayout>

class QTextLayout;

// Lays a document out as a column of paragraphs, each wrapped as the standard layout wraps (at word
// boundaries, anywhere where a word does not fit a line), in time linear in the paragraph's length:
// the standard layout scans a run of characters without a break opportunity to its end once for each
// line the run fills. It lays out plain paragraphs only: no tables, frames, images or margins.
class LinearWrapLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit LinearWrapLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock& block) const;
    void stack();

    qreal lineWidth = -1; // of the lines laid out; negative while the page has no width
    qreal contentHeight = 0;
};
