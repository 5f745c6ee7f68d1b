/*
 * Maps each code point of the engine's text to its UTF-16 offset in the original and its kind. The
 * map is built by append calls and closed by finish, which adds the original's length, so sources
 * holds one entry more than kinds. spokenWord turns an engine report into a range of the original.
 * It finds the token at the report and widens it over what the engine read on through, or moves
 * forward to the next token when the report falls between words. It then moves a report that
 * arrived one code point late after a full stop and markup back to the right word. Every scan is
 * bounded by kReach.
 */
#include "reader/speech/SourceMap.h"

#include <QChar>

#include <algorithm>

SourceMap::Kind SourceMap::kindOf(char32_t c) {
    // The full stop and the joiners are picked out before the general classes, which would
    // otherwise take them.
    if (c == U'.')
        return Kind::FullStop;
    if (c == U'\'' || c == U'\u2019' || c == U'-' || c == U'\u2010')
        return Kind::Joiner;
    if (QChar::isSpace(c))
        return Kind::Blank;
    const QChar::Script script = QChar::script(c);
    if (QChar::isLetter(c) &&
        (script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana))
        return Kind::Ideograph;
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return Kind::Letter;
    return Kind::Other;
}

void SourceMap::append(int source, Kind kind, bool wide) {
    sources.push_back(source);
    // The kind sits in the low bits and kWide in the top bit; kind() masks the flag off.
    kinds.push_back(std::uint8_t(kind) | (wide ? kWide : 0));
}

void SourceMap::finish(int length) {
    sources.push_back(length);
}

// With size 10, range(8, 5) clamps the end to 10 and spans sourceAt(8) to the original's length; a
// negative count gives an empty range.
TextRange SourceMap::range(qint64 first, qint64 count) const {
    const qint64 last = size();
    const qint64 from = std::clamp(first, qint64(0), last);
    const qint64 to = std::clamp(from + std::max(count, qint64(0)), qint64(0), last);
    return {sourceAt(int(from)), sourceAt(int(to)) - sourceAt(int(from))};
}

// A joiner counts only between two letters, so "don't" is one word while a trailing hyphen is not.
bool SourceMap::isWordChar(int i) const {
    if (kind(i) == Kind::Letter)
        return true;
    return kind(i) == Kind::Joiner && i > 0 && i + 1 < size() && kind(i - 1) == Kind::Letter &&
           kind(i + 1) == Kind::Letter;
}

// Each ideograph is a word of its own, and an entity is taken back to its '&', so "&amp;" is one
// token. Entity code points with no start before them give nothing. A letter run is taken at most
// kReach code points on each side of i.
std::optional<SourceMap::Token> SourceMap::tokenAt(int i) const {
    if (i < 0 || i >= size())
        return std::nullopt;
    switch (kind(i)) {
    case Kind::Ideograph:
        return Token{i, i + 1};
    case Kind::EntityStart:
    case Kind::Entity: {
        int start = i;
        while (start > 0 && kind(start) == Kind::Entity)
            --start;
        if (kind(start) != Kind::EntityStart)
            return std::nullopt;
        int end = start + 1;
        while (end < size() && kind(end) == Kind::Entity)
            ++end;
        return Token{start, end};
    }
    default:
        break;
    }
    if (!isWordChar(i))
        return std::nullopt;
    int start = i;
    while (start > 0 && i - start < kReach && isWordChar(start - 1))
        --start;
    int end = i + 1;
    while (end < size() && end - i < kReach && isWordChar(end))
        ++end;
    return Token{start, end};
}

std::optional<SourceMap::Token> SourceMap::tokenAfter(int i) const {
    for (int j = i + 1; j < size() && j - i <= kReach; ++j) {
        if (const auto token = tokenAt(j))
            return token;
    }
    return std::nullopt;
}

std::optional<SourceMap::Token> SourceMap::tokenBefore(int start) const {
    int j = start - 1;
    while (j >= 0 && start - j <= kReach && kind(j) == Kind::Blank)
        --j;
    return tokenAt(j);
}

bool SourceMap::followsFullStopAndMarkup(int start) const {
    bool markup = false;
    int j = start - 1;
    for (; j >= 0 && start - j <= kReach && (kind(j) == Kind::Blank || kind(j) == Kind::Markup); --j)
        markup = markup || kind(j) == Kind::Markup;
    // At least one tag must lie between: a plain ". Word" does not qualify.
    return markup && j >= 0 && kind(j) == Kind::FullStop;
}

// A code point stored as a surrogate pair at offset 5 ends at 7.
int SourceMap::sourceEnd(int last) const {
    return sourceAt(last) + ((kinds[std::size_t(last)] & kWide) ? 2 : 1);
}

std::optional<TextRange> SourceMap::spokenWord(int textPosition, int length, int& previous) const {
    // The engine counts from 1; at is the index into the map.
    const int at = textPosition - 1;
    if (length <= 0 || at < 0 || at >= size())
        return std::nullopt;
    std::optional<Token> word = tokenAt(at);
    // A sign the engine reads as a word ("&" is "and").
    if (!word && kind(at) == Kind::Other)
        word = Token{at, at + 1};
    int end = 0;
    if (word) {
        // The engine may read on over joining punctuation ("well-known"), never over a blank or a
        // tag; what it reads after the last letter is not the word.
        const int reportedEnd = int(std::min<qint64>(qint64(at) + length, size()));
        end = word->end;
        while (end < reportedEnd && kind(end) != Kind::Blank && kind(end) != Kind::Markup)
            ++end;
        while (end > word->end && !tokenAt(end - 1))
            --end;
        if (const auto last = tokenAt(end - 1))
            end = std::max(end, last->end);
    } else {
        // A report on a blank, a full stop or markup names the word after it.
        word = tokenAfter(at);
        if (!word)
            return std::nullopt;
        end = word->end;
    }
    // Right after a full stop and markup the engine reports the first word one code point late:
    // inside the word, or, for a word it reads as one character, as the word after it.
    if (word->start >= at) {
        const auto before = tokenBefore(word->start);
        const bool oneCharacter =
            before && (before->end - before->start == 1 || kind(before->start) == Kind::EntityStart);
        // Requiring a start after previous keeps a word that has already been reported from being
        // reported again.
        if (oneCharacter && before->start > previous && followsFullStopAndMarkup(before->start)) {
            word = before;
            end = before->end;
        }
    }
    previous = word->start;
    return TextRange{sourceAt(word->start), sourceEnd(end - 1) - sourceAt(word->start)};
}
