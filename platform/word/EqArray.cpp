/*
 * Parses a Word field code of the form eq \a(...) into its elements, each a list of runs that
 * keeps every character's font. The run overload joins the run texts, records one font per
 * character, and passes both to the string overload. That overload checks the prefix, skips layout
 * switches, splits the bracketed list at top-level commas, and allows only blanks after the
 * closing bracket.
 */
#include "platform/word/EqArray.h"

namespace {

// Adjacent characters in one font share a run, so "ab" in font 1 followed by "c" in font 2 gives
// two runs.
void append(std::vector<WordRun>& runs, QChar c, int font) {
    if (runs.empty() || runs.back().font != font)
        runs.push_back({QString(), font});
    runs.back().text += c;
}

void skipBlanks(QStringView s, qsizetype& i) {
    while (i < s.size() && s[i] == u' ')
        ++i;
}

bool takeWord(QStringView s, qsizetype& i, QStringView word) {
    if (s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    i += word.size();
    return true;
}

} // namespace

std::optional<std::vector<std::vector<WordRun>>> parseEqArray(const std::vector<WordRun>& code) {
    QString text;
    std::vector<int> fonts;
    for (const WordRun& run : code) {
        text += run.text;
        fonts.insert(fonts.end(), std::size_t(run.text.size()), run.font);
    }
    return parseEqArray(text, fonts);
}

// fonts needs one entry for each character of s, because it is indexed by position without a
// bounds check.
std::optional<std::vector<std::vector<WordRun>>> parseEqArray(QStringView s, const std::vector<int>& fonts) {
    qsizetype i = 0;
    skipBlanks(s, i);
    if (!takeWord(s, i, u"eq") || i >= s.size() || s[i] != u' ')
        return std::nullopt;
    skipBlanks(s, i);
    if (!takeWord(s, i, u"\\a") || i >= s.size() || (s[i] != u'(' && s[i] != u' ' && s[i] != u'\\'))
        return std::nullopt;
    // Layout switches of the array (\al, \co2, \vs3, ...) do not change what is stacked.
    while (i < s.size() && s[i] != u'(') {
        if (s[i] != u' ' && s[i] != u'\\' && !s[i].isLetterOrNumber())
            return std::nullopt;
        ++i;
    }
    if (i >= s.size())
        return std::nullopt;
    ++i;

    std::vector<std::vector<WordRun>> elements(1);
    int depth = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        const int font = fonts[std::size_t(i)];
        // A backslash takes the next character literally, in that character's own font. A
        // backslash at the very end is kept as itself.
        if (c == u'\\' && i + 1 < s.size()) {
            ++i;
            append(elements.back(), s[i], fonts[std::size_t(i)]);
        } else if (c == u'(') {
            ++depth;
            append(elements.back(), c, font);
        } else if (c == u')' && depth > 0) {
            --depth;
            append(elements.back(), c, font);
        } else if (c == u')') {
            break;
        } else if (c == u',' && depth == 0) {
            elements.emplace_back();
        } else {
            append(elements.back(), c, font);
        }
    }
    if (i >= s.size())
        return std::nullopt;
    ++i;
    skipBlanks(s, i);
    if (i != s.size())
        return std::nullopt;
    return elements;
}
