/*
 * Places queued transcriptions after their words, either in the editor or in HTML page text. Both
 * paths take the same parallel queues: transcriptions[k] belongs to the word whose 1-based end
 * position is ends[k], and only the first min(size) pairs are used. insert() builds every
 * bracketed text in one buffer and hands the position and text pairs to the editor inside one edit
 * block. pageBody() walks the scanned text forward, escaping each gap and adding a span at each
 * position.
 */
#include "annotation/InlineLayout.h"

#include "annotation/HtmlPage.h"
#include "annotation/PhoneticFont.h"
#include "annotation/Progress.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"
#include "platform/richtext/RichTextBox.h"

InlineStyle InlineStyle::fromSettings(int phoneticColor) {
    return {PhoneticFont::family(),
            phoneticColor,
            static_cast<double>(Module1::phoneticFontSize),
            Module1::leftBracket,
            Module1::rightBracket,
            Module1::wordSeparator == u"huiche" ? QStringLiteral("\r\n") : QStringLiteral(" ")};
}

namespace InlineLayout {

void insert(RichTextBox& editor, const QStringList& transcriptions, const QList<int>& ends,
            const InlineStyle& style, ProgressReporter& progress, EventYield& events) {
    const QString stage = QStringLiteral("植入音标：");
    const qsizetype count = qMin(transcriptions.size(), ends.size());
    // Every inserted text is a slice of one buffer.
    const qsizetype frame = style.leftBracket.size() + style.rightBracket.size() + style.separator.size();
    qsizetype length = 0;
    for (qsizetype k = 0; k < count; ++k)
        length += frame + transcriptions[k].size();
    QString all;
    all.reserve(length);
    QList<qsizetype> starts;
    starts.reserve(count + 1);
    for (qsizetype k = 0; k < count; ++k) {
        starts.append(all.size());
        all.append(style.leftBracket)
            .append(transcriptions[k])
            .append(style.rightBracket)
            .append(style.separator);
    }
    // The closing start lets starts[k+1] - starts[k] give the length of the last slice as well.
    starts.append(all.size());
    QList<int> positions;
    QList<QStringView> texts;
    positions.reserve(count);
    texts.reserve(count);
    for (qsizetype k = 0; k < count; ++k) {
        // ends[k] is one past the word's last 1-based position. For "cat" at i=1, j=4 the text
        // goes at 0-based index 3, right after the "t".
        positions.append(ends[k] - 1);
        texts.append(QStringView(all).sliced(starts[k], starts[k + 1] - starts[k]));
    }
    // What is pending (a resize, which sets the page size) is handled before the block withholds the
    // page size; handled at a yield inside, it would have the whole insertion laid out as it goes.
    events.yieldNow();
    editor.beginEditBlock();
    // The callback runs once per entry. It yields first, then returns false to stop the insertion
    // once stopInsertFlag is cleared; otherwise it reports k against ends.size().
    editor.insertEach(positions, texts, style.fontName, style.size, style.color, [&](qsizetype k) {
        events.yieldToEvents();
        if (!Module1::stopInsertFlag)
            return false;
        progress.report(stage, static_cast<double>(k) / static_cast<double>(ends.size()));
        return true;
    });
    // The block is closed whether the insertion ran to the end or was stopped.
    editor.endEditBlock();
    progress.finish();
}

QString pageBody(const QString& scanned, const QStringList& transcriptions, const QList<int>& ends,
                 const InlineStyle& style) {
    const qsizetype count = qMin(transcriptions.size(), ends.size());
    QString body;
    // The 48 characters per entry is only an allocation estimate and does not limit the span
    // length.
    body.reserve(scanned.size() + count * 48);
    qsizetype from = 0;
    for (qsizetype k = 0; k < count; ++k) {
        // Positions only grow along the queue; a position past the text inserts at its end.
        const qsizetype at = qBound(from, static_cast<qsizetype>(ends[k] - 1), scanned.size());
        // Example: for scanned "cat dog  " with ends {4, 8}, the first pass adds "cat" and a span
        // (from becomes 3). The second adds " dog" and a span, and the tail "  " follows after the
        // loop.
        body += HtmlPage::escape(QStringView(scanned).mid(from, at - from));
        body += QStringLiteral("<span class=pronounce1>") + style.leftBracket +
                Module1::ToHtmlEntities(transcriptions[k]) + style.rightBracket + style.separator +
                QStringLiteral("</span>");
        // The lower bound of qBound is from, so a position smaller than the previous one gives an
        // empty gap and never goes back in the text.
        from = at;
    }
    body += HtmlPage::escape(QStringView(scanned).mid(from));
    return body;
}

} // namespace InlineLayout
