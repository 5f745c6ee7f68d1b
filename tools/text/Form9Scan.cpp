/*
 * Prepares document text for the continuing scan and joins result lists into one string, letting
 * events through after each item.
 */
#include "tools/text/Form9Scan.h"

namespace ContinuingScan {

QString scannedText(const QString& documentText) {
    // Without the trailing blanks, a word that ends the text would never meet a non-letter to end
    // its token.
    QString t = documentText + QStringLiteral("  ");
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

} // namespace ContinuingScan

void appendJoined(QString& out, const QStringList& items, const QString& separator, EventYield& events) {
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k > 0)
            out += separator;
        out += items[k];
        events.yieldToEvents();
    }
}
