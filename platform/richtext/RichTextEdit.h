#pragma once

#include <QTextEdit>

// The editor view: keeps every line break a paragraph break, so positions can count each as CR LF.
// Shift+Enter breaks the paragraph like Enter; Ctrl+Y redoes as Ctrl+Shift+Z does; a double click on an
// English word selects that word alone, also where it touches Chinese text; pasted and dropped rich
// text comes in as formatted runs.
// The document's page keeps a height of its own (see kPageHeight).
// Ctrl+End while the layout has not reached the end lays the rest out a step at a time, the window
// answering in between, and goes to the end once it is laid out; any other key or a click drops it.
class RichTextEdit : public QTextEdit {
public:
    // QTextEdit gives its document a page of no height whenever the view's width changes, which Qt's
    // layout takes for one page of 2^23 pixels: a paragraph that passes it is laid out for ever. On
    // pages of this height the layout goes on to the next page instead, up to 2^25 pixels. The view
    // sets the page itself when it is resized, and keeps its vertical scroll bar, so that no change of
    // the layout's height changes its width.
    static constexpr qreal kPageHeight = 1 << 20;

    explicit RichTextEdit(QWidget* parent = nullptr);

    // The page is at least this wide however narrow the view: a document that would be laid out too
    // tall for the view's width is laid out wider.
    void setMinimumPageWidth(qreal width);
    // The view's width, or the minimum when that is wider.
    qreal pageWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void layOutTowardsEnd();

    qreal minimumPageWidth = 0;
    // The key that goes to the end once the layout is there; 0 when none waits.
    int pendingEndKey = 0;
    Qt::KeyboardModifiers pendingEndModifiers;
};
