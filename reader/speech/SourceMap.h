#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A stretch of the original text, in UTF-16 units.
struct TextRange {
    int position = 0;
    int length = 0;
};

// The engine's text mapped back to the original text it was made from: for every code point, the
// UTF-16 offset it comes from and what it is, so that the engine's word reports can be turned into
// the words of the original.
class SourceMap {
public:
    // What a code point of the engine's text is.
    enum class Kind : std::uint8_t {
        Letter,      // a letter, digit or mark of the original
        Ideograph,   // a Chinese or Japanese character: a word of its own
        Joiner,      // an apostrophe or a hyphen: joins the letters on both sides into one word
        Blank,       // white space
        FullStop,    // '.'
        Other,       // any other character of the original
        Markup,      // a tag made for the engine
        EntityStart, // the '&' of a character reference
        Entity,      // the rest of it, up to its ';'
    };

    // The kind of a character copied from the original.
    static Kind kindOf(char32_t c);

    // Appends a code point coming from the original's UTF-16 offset `source`; `wide` when it takes
    // two UTF-16 units there.
    void append(int source, Kind kind, bool wide = false);
    // Ends the map with the original's length.
    void finish(int length);

    // Code points mapped, without the end.
    int size() const { return int(kinds.size()); }
    // The UTF-16 offset the code point `i` comes from; `size()` gives the original's length.
    int sourceAt(int i) const { return sources[std::size_t(i)]; }
    // The stretch of the original that the code points [first, first + count) come from; both are
    // clamped to the text.
    TextRange range(qint64 first, qint64 count) const;

    // The word of the original that the engine reports at `textPosition` (code points from 1) with
    // `length` code points; nothing when the report names no word. `previous`, -1 at the start of a
    // synthesis, holds the engine-text start of the word found last; reports are passed in the
    // order the engine makes them.
    std::optional<TextRange> spokenWord(int textPosition, int length, int& previous) const;

private:
    struct Token {
        int start;
        int end;
    };

    Kind kind(int i) const { return Kind(kinds[std::size_t(i)] & ~kWide); }
    bool isWordChar(int i) const;
    // The word that holds the code point `i`.
    std::optional<Token> tokenAt(int i) const;
    std::optional<Token> tokenAfter(int i) const;
    // The word before `start` with nothing but blanks between.
    std::optional<Token> tokenBefore(int start) const;
    bool followsFullStopAndMarkup(int start) const;
    int sourceEnd(int last) const;

    static constexpr std::uint8_t kWide = 0x80;
    // How far a report looks around itself: a longer run of letters is taken in pieces, so that
    // no text makes a report slow.
    static constexpr int kReach = 1024;
    std::vector<int> sources;
    std::vector<std::uint8_t> kinds;
};
