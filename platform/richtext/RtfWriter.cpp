#include "platform/richtext/RtfWriter.h"

#include "platform/core/Ansi.h"

#include <QHash>
#include <QList>

#include <cmath>

namespace {

// Writes each byte as a \'hh escape with lowercase hex digits, so byte 0xB0 becomes \'b0.
void appendEscapes(QByteArray& out, const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out += "\\'";
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
    }
}

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// A table of the RTF header (fonts, colours): each value once, in order of first use, found by hash so
// that documents with tens of thousands of fonts stay linear.
template <typename T> class Table {
public:
    // Returns the position a value already has; otherwise it appends the value and returns the new
    // last index, so the first value gets 0.
    int indexOf(const T& value) {
        const auto found = index.constFind(value);
        if (found != index.constEnd())
            return *found;
        values.append(value);
        return index[value] = int(values.size() - 1);
    }
    const QList<T>& list() const { return values; }

private:
    QList<T> values;
    QHash<T, int> index;
};

class Writer {
public:
    // The base font is added first, so it always gets index 0. That matches \deff0 in the header
    // and the fallback for runs with no font name.
    Writer(const QString& baseName, double baseSize) : baseSize(baseSize) { fonts.indexOf(baseName); }

    QByteArray write(const FormattedText& runs) {
        QByteArray body;
        // This is only a capacity guess: about 24 bytes per run plus the first run's text. The
        // output does not depend on it.
        body.reserve(runs.empty() ? 64 : qsizetype(runs.size()) * 24 + runs.front().text.size());
        for (const TextRun& run : runs) {
            // Empty runs are skipped, so their format writes no control words.
            if (run.text.isEmpty())
                continue;
            appendFormat(body, run.format);
            appendText(body, run.text);
        }
        // The body is closed here, down to the document's final brace, because the header must
        // wait until every run has added its fonts and colours.
        body += "\\par\r\n}\r\n";

        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
        const QList<QString>& names = fonts.list();
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A name made only of ASCII gets \fcharset0; any other name gets \fcharset134.
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (isAscii(names[i]) ? "0 " : "134 ") +
                   RtfWriter::fontTableName(names[i]) + ";}";
        }
        // The colour table opens with an empty entry (the lone ';'). Colour i of the Table is
        // therefore named \cf(i+1), and \cf0 stays the default colour.
        out += "}\r\n{\\colortbl;";
        for (const int bgr : colors.list()) {
            // Colours are stored blue-green-red, so 0x0000FF gives \red255\green0\blue0.
            out += "\\red" + QByteArray::number(bgr & 0xFF) + "\\green" +
                   QByteArray::number((bgr >> 8) & 0xFF) + "\\blue" + QByteArray::number((bgr >> 16) & 0xFF) +
                   ';';
        }
        out += "}\r\n\\viewkind4\\uc1\\pard";
        return out + body;
    }

private:
    void appendFormat(QByteArray& out, const CharFormat& format) {
        // The first run always writes its format, because hasFormat starts false.
        if (hasFormat && format == current)
            return;
        hasFormat = true;
        current = format;
        // A run with no font name uses font 0, the base font.
        const int font = format.fontName.isEmpty() ? 0 : fonts.indexOf(format.fontName);
        const double points = format.fontSize > 0 ? format.fontSize : baseSize;
        // \af after \hich and \dbch names the font of high-ANSI and double-byte text for readers that
        // keep one font per script.
        const QByteArray number = QByteArray::number(font);
        // \plain clears the previous run's bold, italic and other properties, so each format is
        // written in full. \fs counts half-points: 10.5 points becomes \fs21, and qMax keeps tiny
        // sizes at \fs1 or more.
        out += "\\plain\\hich\\af" + number + "\\dbch\\af" + number + "\\loch\\f" + number + "\\fs" +
               QByteArray::number(qMax(1, int(std::lround(points * 2))));
        if (format.color) {
            out += "\\cf" + QByteArray::number(colors.indexOf(*format.color) + 1);
        }
        if (format.bold)
            out += "\\b";
        if (format.italic)
            out += "\\i";
        if (format.underline)
            out += "\\ul";
        if (format.strikeThru)
            out += "\\strike";
        // The space ends the last control word, so a run whose text starts with a letter is not
        // read as part of that word.
        out += ' ';
    }

    void setUc(QByteArray& out, int count) {
        if (count == uc)
            return;
        uc = count;
        out += "\\uc" + QByteArray::number(count) + ' ';
    }

    void appendText(QByteArray& out, const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += char(u);
            } else if (u == u'\n') {
                out += "\\par\r\n";
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == u'\f' && i + 1 < text.size() && text[i + 1] == u'\n') {
                // A form feed that ends its line in its format is a page break, as the reader makes one;
                // elsewhere it stays a character.
                out += "\\page";
            } else if (u == 0x00A0) {
                out += "\\~";
            } else if (u >= 0x20 && u < 0x7F) {
                out += char(u);
            } else if (u < 0x20) {
                // Other control characters become hex escapes; for example, a carriage return
                // becomes \'0d.
                appendEscapes(out, QByteArray(1, char(u)));
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // The fallback of the pair comes after its second half.
                setUc(out, 0);
                out += "\\u" + QByteArray::number(qint16(u)) + ' ';
                // The low half carries the encoding of the whole pair as its fallback.
                appendUnicode(out, text[i + 1].unicode(), Ansi::encode(text.mid(i, 2)));
                ++i;
            } else {
                // A lone surrogate falls back to "?".
                const QByteArray fallback = c.isSurrogate() ? QByteArray("?") : Ansi::encode(QString(c));
                appendUnicode(out, u, fallback);
            }
        }
    }

    void appendUnicode(QByteArray& out, char16_t u, const QByteArray& fallback) {
        setUc(out, int(fallback.size()));
        out += "\\u" + QByteArray::number(qint16(u));
        // A single printable ASCII byte other than a backslash or brace goes out as it is;
        // anything else goes out as \'hh escapes.
        if (fallback.size() == 1 && fallback[0] > ' ' && fallback[0] < 0x7F && fallback[0] != '\\' &&
            fallback[0] != '{' && fallback[0] != '}')
            out += fallback;
        else
            appendEscapes(out, fallback);
    }

    double baseSize;
    Table<QString> fonts;
    Table<int> colors;
    CharFormat current;
    bool hasFormat = false;
    int uc = 1;
};

} // namespace

namespace RtfWriter {

QByteArray write(const FormattedText& runs, const QString& baseFontName, double baseFontSize) {
    return Writer(baseFontName, baseFontSize).write(runs);
}

// Keeps printable ASCII except ';', which ends a font-table entry, and the backslash and braces.
// Every other character, or a surrogate pair taken together, is encoded and written as \'hh
// escapes.
QByteArray fontTableName(const QString& name) {
    QByteArray out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x20 && u < 0x80 && u != u';' && u != u'\\' && u != u'{' && u != u'}') {
            out += char(u);
            continue;
        }
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        appendEscapes(out, Ansi::encode(name.mid(i, length)));
        i += length - 1;
    }
    return out;
}

} // namespace RtfWriter
