#pragma once

#include <QString>
#include <QStringView>

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// Character format of a run; unset parts take the document's defaults.
struct WordFont {
    QString name;
    int halfPoints = 0;       // size in half points; 0 is the default size
    std::optional<int> color; // colour value, blue-green-red
    bool operator==(const WordFont&) const = default;
};

// A span of positions: start inclusive, end exclusive.
struct WordRange {
    int start = 0;
    int end = 0;
};

// Text in one format; the format is an index into the document's font table.
struct WordRun {
    QString text;
    int font = 0;
    bool operator==(const WordRun&) const = default;
};

// What a field shows when its code is hidden: a stack of two lines, the first above the second.
struct WordFieldResult {
    bool stacked = false;
    std::vector<WordRun> top;
    std::vector<WordRun> bottom;
};

// A document as Word counts its positions with field codes shown: each character is one position,
// and so are the begin and end marks of a field; the code of a field lies between its marks.
// A position takes four bytes, a field mark eight more; a field's result is kept apart only when its
// code changed after the result was made, otherwise it is made again from the code when asked for.
class WordDocument {
public:
    enum class Kind : quint8 { Text, FieldBegin, FieldEnd };
    struct Cell {
        char16_t ch;
        Kind kind;
        quint32 value; // Text: font index; marks: field number
    };
    struct FieldInfo {
        QString code;
        std::vector<WordRun> codeRuns;
        WordFieldResult result;
    };

    // Begin and end marks as they appear in text(), as Word writes them.
    static constexpr char16_t kBeginMark = 0x13;
    static constexpr char16_t kEndMark = 0x15;

    WordDocument();

    int length() const { return int(positions.size()); }
    Cell cell(int pos) const {
        const Slot& s = positions[std::size_t(pos)];
        return s.ch == kBeginMark || s.ch == kEndMark ? markOrText(pos) : Cell{s.ch, Kind::Text, s.font};
    }
    const WordFont& font(int index) const { return fontTable[std::size_t(index)]; }
    // Formats in the font table; index 0 is the default format. The table holds at most 65,536.
    int fontCount() const { return int(fontTable.size()); }
    WordFieldResult fieldResult(int field) const;
    // The result of the field whose begin or end mark stands at the position.
    WordFieldResult fieldResultAt(int markPos) const;

    // The characters of a range, field marks included.
    QString text(WordRange range) const;
    // Every field in the order of its begin mark, nested ones included.
    std::vector<FieldInfo> fields() const;

    // Replaces the range by text in the format of the character before it inside the same code, or
    // the default format; returns the position after the text. Empty when the range holds a field mark.
    std::optional<int> replaceText(WordRange range, QStringView text);
    // Replaces the range by an empty field and returns the position inside its code; empty when the
    // range crosses a field mark, fields would nest too deep or the document holds 2^24 fields.
    std::optional<int> insertEmptyField(WordRange range);
    // Changes the format of the characters in the range; field marks keep theirs.
    void changeFont(WordRange range, const std::function<void(WordFont&)>& change);
    // Recomputes the results of the fields that the range touches: fields with a mark inside it or
    // right beside it, and the fields around it.
    void updateFields(WordRange range);

private:
    struct Slot {
        char16_t ch;
        quint16 font; // of text; 0 at a mark
    };
    // Eight bytes, so that a block of the deque holds a power of two of them.
    struct Mark {
        int pos;
        quint32 field : 24;
        quint32 depth : 7; // number of fields around the mark
        quint32 end : 1;
        Kind kind() const { return end ? Kind::FieldEnd : Kind::FieldBegin; }
    };
    enum class Result : quint8 { None, FromCode, Kept };
    using Marks = std::deque<Mark>;

    Marks::const_iterator firstMarkFrom(int pos) const;
    Cell markOrText(int pos) const;
    Marks::const_iterator matchingBegin(Marks::const_iterator end) const;
    Marks::const_iterator matchingEnd(Marks::const_iterator begin) const;
    int depthAt(int pos) const;
    bool marksIn(int from, int to) const;
    int fontIndex(const WordFont& f);
    // `m` is the first mark at or after `from`.
    std::vector<WordRun> runsOf(int from, int to, Marks::const_iterator m) const;
    WordFieldResult resultFromCode(Marks::const_iterator begin) const;
    template <typename Visit> void visitFieldsAround(int pos, Visit visit) const;
    void keepResultsAround(int pos);
    void keepResult(Marks::const_iterator begin);
    void shiftMarks(int from, int by);
    void updateField(Marks::const_iterator begin);

    std::deque<Slot> positions;
    Marks marks; // in the order of their positions
    std::vector<WordFont> fontTable;
    std::vector<Result> results;                       // by field number
    std::unordered_map<quint32, WordFieldResult> kept; // results whose code changed since
};
