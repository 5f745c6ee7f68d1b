/*
 * Reads numbers aloud as transcriptions in the font letter code. HalfWidthNumber and
 * NormalizeNumber turn typed text into a plain ASCII number. The Read functions then build each
 * reading from three tables: single digits, whole two-digit words, and tens prefixes. Every word
 * passes through ToChosenNotation, and most are wrapped in leftBracket and rightBracket, so
 * phoneticSystem and the brackets must be set before any call.
 */
#include "lexicon/Module1.h"

#include "platform/core/Vb.h"

#include <QLocale>

#include <cmath>

namespace {

// Indexed by the digit minus '1', so entry 0 is "1" and entry 8 is "9"; zero has no entry, and
// callers that read it handle it themselves.
constexpr const char16_t* kDigitWords[] = {u"wQn",  u"tu:",    u"Wri:", u"fR:", u"faIv",
                                           u"sIks", u"5seven", u"eIt",  u"naIn"};

QString bracketed(const QString& word) {
    return Module1::leftBracket + Module1::ToChosenNotation(word) + Module1::rightBracket;
}

// The word of a digit "1" to "9"; empty for anything else.
QString digitWord(const QString& d) {
    // Only one character from 1 to 9 passes; "0", "12" and "" give empty.
    if (d.size() != 1 || d[0] < u'1' || d[0] > u'9')
        return {};
    return QString::fromUtf16(kDigitWords[d[0].unicode() - u'1']);
}

QString wholeTwoDigitWord(const QString& t) {
    struct Whole {
        const char16_t* number;
        const char16_t* word;
    };
    // Numbers read as a single word rather than a tens prefix plus a digit: the teens and the
    // round tens.
    static constexpr Whole kWhole[] = {
        {u"10", u"ten"},       {u"11", u"i5levn"},      {u"12", u"twelv"},      {u"13", u"5WE:5ti:n"},
        {u"14", u"5fR:5ti:n"}, {u"15", u"5fif5ti:n"},   {u"16", u"5sIks5ti:n"}, {u"17", u"5sevEn5ti:n"},
        {u"18", u"5ei5ti:n"},  {u"19", u"5nain5ti:n "}, {u"20", u"5twenti"},    {u"30", u"5W3:tI"},
        {u"40", u"5fR:tI"},    {u"50", u"5fIftI"},      {u"60", u"sIkstI"},     {u"70", u"sevntI"},
        {u"80", u"5eItI"},     {u"90", u"5naIntI"},
    };
    for (const Whole& w : kWhole)
        if (t == QStringView(w.number))
            return QString::fromUtf16(w.word);
    return {};
}

QString tensPrefix(QChar f) {
    // Indexed by the tens digit minus '2', so f must lie from '2' to '9'; ReadTwoDigits checks
    // this before calling.
    static constexpr const char16_t* kPrefixes[] = {u"5twenti ", u"5W3:tI-", u"5fR:tI-", u"5fIftI-",
                                                    u"sIkstI-",  u"sevntI-", u"5eItI-",  u"5naIntI-"};
    return QString::fromUtf16(kPrefixes[f.unicode() - u'2']);
}

} // namespace

namespace Module1 {

// Example: " ３。５ " becomes "3.5".
QString HalfWidthNumber(const QString& text) {
    QString s = Vb::trim(text);
    const QString fullWidth = QStringLiteral("０１２３４５６７８９");
    for (QChar& c : s) {
        const qsizetype digit = fullWidth.indexOf(c);
        if (digit >= 0)
            c = QChar(static_cast<char16_t>(u'0' + digit));
        else if (c == u'。')
            c = u'.';
    }
    return s;
}

std::optional<QString> NormalizeNumber(const QString& text) {
    QString s = HalfWidthNumber(text);
    if (s.isEmpty())
        return QString();
    bool ok = false;
    // The C locale makes "." the decimal point whatever the system locale is.
    const double value = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return QStringLiteral("0");
    const qsizetype length = s.size();
    // The loop is bounded by the original length and strips every leading zero: "007.50" becomes
    // "7.50", and the fraction step below then gives "7.5".
    for (qsizetype i = 0; i < length && s.startsWith(u'0'); ++i)
        s.remove(0, 1);
    // Example: "0.50" loses its zero to ".50", gets "0.50" back here, and ends as "0.5".
    if (s.startsWith(u'.'))
        s.prepend(u'0');
    const qsizetype point = s.indexOf(u'.');
    if (point >= 0) {
        QString fraction = s.sliced(point + 1);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        // A fraction of only zeros keeps one zero: "12.00" gives "12.0".
        if (fraction.isEmpty())
            fraction = QStringLiteral("0");
        s = s.first(point) + u'.' + fraction;
    }
    return s;
}

QString ReadDigit(const QString& digit) {
    const QString word = digitWord(digit);
    return word.isEmpty() ? QString() : bracketed(word);
}

QString ReadDigitWithZero(const QString& digit) {
    if (digit == u"0")
        return ToChosenNotation(QStringLiteral("5ziErEu"));
    return ReadDigit(digit);
}

QString ReadPhoneDigit(const QString& digit) {
    const QString word = digit == u"0" ? QStringLiteral("Eu") : digitWord(digit);
    return word.isEmpty() ? QString() : u' ' + ToChosenNotation(word) + u' ';
}

QString ReadTwoDigits(const QString& digits) {
    if (digits.isEmpty())
        return {};
    const QChar f = digits.front();
    const QString l = digits.last(1);
    QString result;
    // Expects two characters: "47" gives the bracketed prefix for 4 plus the word for 7, and "05"
    // reads only the 5.
    if (f >= u'2' && f <= u'9' && l != u"0")
        result = bracketed(tensPrefix(f)) + ReadDigit(l);
    else if (f == u'0' && l != u"0")
        result = ReadDigit(l);
    if (digits == u"00")
        return {};
    const QString whole = wholeTwoDigitWord(digits);
    // A number found in the whole-word table replaces the reading built above: "15" becomes one
    // bracketed word.
    return whole.isEmpty() ? result : bracketed(whole);
}

QString ReadThreeDigits(const QString& digits) {
    if (digits.isEmpty() || digits == u"000")
        return {};
    const QString f = digits.first(1);
    const QString r = digits.right(2);
    const QString hundred = bracketed(QStringLiteral("5hQndrId"));
    const QString andWord = bracketed(QStringLiteral("End"));
    // Example: "045" reads as "and" plus the two-digit reading, "300" as the digit plus "hundred",
    // and "345" as digit, "hundred", "and", then the two-digit reading.
    if (f == u"0" && r != u"00")
        return andWord + ReadTwoDigits(r);
    if (f != u"0" && r == u"00")
        return ReadDigit(f) + hundred;
    return ReadDigit(f) + hundred + andWord + ReadTwoDigits(r);
}

} // namespace Module1
