#pragma once

#include <QTextEdit>

// The editor view: keeps every line break a paragraph break, so positions can count each as CR LF.
// Shift+Enter breaks the paragraph like Enter; Ctrl+Y redoes as Ctrl+Shift+Z does; a double click on an
// English word selects that word alone, also where it touches Chinese text; pasted and dropped rich
// text comes in as formatted runs.
// The document's page keeps a height of its own (see kPageHeight).
class RichTextEdit : public QTextEdit {
public:
    // QTextEdit gives its document a page of no height, which Qt's layout takes for one page of
    // 2^23 pixels; a document taller than that is laid out for ever. On pages of this height the layout
    // goes on to the next page instead, up to 2^25 pixels.
    static constexpr qreal kPageHeight = 1 << 20;

    explicit RichTextEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
