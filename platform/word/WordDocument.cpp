/*
 * Stores a document as a deque of positions and a separate deque of field marks. Each position
 * holds a character and a font index. Each mark holds its position, field number and nesting
 * depth, and the marks stay sorted by position. Every edit clamps its range and refuses to cut
 * across a mark, then erases and inserts positions and shifts every later mark by the change in
 * length. Each field's result is None, computed from its code on request (FromCode), or frozen in
 * kept before an edit touches its code. firstMarkFrom, which finds the first mark at or after a
 * position, underlies every query.
 */
#include "platform/word/WordDocument.h"

#include "platform/word/EqArray.h"

#include <algorithm>
#include <limits>

namespace {
// Word refuses to nest fields deeper than this.
constexpr int kMaxNesting = 20;
// 2^24 matches the 24-bit field number in Mark, so every field number fits.
constexpr std::size_t kMaxFields = std::size_t(1) << 24;
// 65,536 formats, so that every index fits the quint16 font of a Slot.
constexpr std::size_t kMaxFonts = std::size_t(std::numeric_limits<quint16>::max()) + 1;
} // namespace

// The table starts with one default format at index 0, which text takes when nothing precedes it.
WordDocument::WordDocument() : fontTable(1) {}

// Edits come mostly at the end of a growing document, so the last few marks are looked at first.
WordDocument::Marks::const_iterator WordDocument::firstMarkFrom(int pos) const {
    auto m = marks.end();
    // Scans back over at most four marks. For marks at 3, 7, 9 and pos 8, mark 9 is not below 8
    // but mark 7 is, so the iterator to 9 is returned. If none of the four is below pos, a binary
    // search covers the rest.
    for (int k = 0; k < 4 && m != marks.begin(); ++k, --m)
        if ((m - 1)->pos < pos)
            return m;
    return std::lower_bound(marks.begin(), m, pos, [](const Mark& k, int p) { return k.pos < p; });
}

// A position whose character is that of a mark: a mark, or text typed as that character.
WordDocument::Cell WordDocument::markOrText(int pos) const {
    const Slot& s = positions[std::size_t(pos)];
    // A slot holding a mark's character is a mark only when a mark stands exactly at pos;
    // otherwise it was typed as text.
    if (s.ch == kBeginMark || s.ch == kEndMark) {
        const auto m = firstMarkFrom(pos);
        if (m != marks.end() && m->pos == pos)
            return {0, m->kind(), m->field};
    }
    return {s.ch, Kind::Text, s.font};
}

int WordDocument::depthAt(int pos) const {
    const auto m = firstMarkFrom(pos);
    if (m == marks.begin())
        return 0;
    const Mark& before = *(m - 1);
    // Inside a field whose begin mark has depth 0, the depth is 1; after its end mark (depth 0) it
    // is 0 again.
    return before.kind() == Kind::FieldBegin ? before.depth + 1 : before.depth;
}

bool WordDocument::marksIn(int from, int to) const {
    const auto m = firstMarkFrom(from);
    // True when some mark lies in [from, to).
    return m != marks.end() && m->pos < to;
}

WordDocument::Marks::const_iterator WordDocument::matchingBegin(Marks::const_iterator end) const {
    auto b = end;
    // Walks back to the begin mark with the same field number. Marks are inserted in pairs, so one
    // always exists.
    while (!(b->kind() == Kind::FieldBegin && b->field == end->field))
        --b;
    return b;
}

WordDocument::Marks::const_iterator WordDocument::matchingEnd(Marks::const_iterator begin) const {
    auto e = begin + 1;
    while (!(e->kind() == Kind::FieldEnd && e->field == begin->field))
        ++e;
    return e;
}

int WordDocument::fontIndex(const WordFont& f) {
    const auto it = std::find(fontTable.begin(), fontTable.end(), f);
    if (it != fontTable.end())
        return int(it - fontTable.begin());
    // A new format that does not fit gives -1, and callers then keep the old index.
    if (fontTable.size() == kMaxFonts)
        return -1;
    fontTable.push_back(f);
    return int(fontTable.size() - 1);
}

QString WordDocument::text(WordRange range) const {
    const int start = std::clamp(range.start, 0, length());
    const int end = std::clamp(range.end, start, length());
    QString out;
    out.reserve(end - start);
    for (auto s = positions.begin() + start; s != positions.begin() + end; ++s)
        out += QChar(s->ch);
    return out;
}

// Visits the fields whose code holds the position, innermost first.
template <typename Visit> void WordDocument::visitFieldsAround(int pos, Visit visit) const {
    int depth = depthAt(pos);
    // Walks back from the first mark at or after pos. A begin mark shallower than the current
    // depth encloses pos, and the depth drops to that mark's depth. Each enclosing field is
    // therefore visited once, and the walk stops at depth 0.
    for (auto m = firstMarkFrom(pos); depth > 0;) {
        --m;
        if (m->kind() == Kind::FieldBegin && int(m->depth) < depth) {
            visit(m);
            depth = m->depth;
        }
    }
}

void WordDocument::keepResult(Marks::const_iterator begin) {
    Result& r = results[begin->field];
    // Only a result computed from code is frozen. None stays None, and a result kept earlier keeps
    // its older value.
    if (r != Result::FromCode)
        return;
    kept[begin->field] = resultFromCode(begin);
    r = Result::Kept;
}

// A result stays what it was when made: before the code of a field changes, its result is kept.
void WordDocument::keepResultsAround(int pos) {
    visitFieldsAround(pos, [this](Marks::const_iterator begin) { keepResult(begin); });
}

void WordDocument::shiftMarks(int from, int by) {
    // Moves every mark at or after from; the offset turns the const iterator into a mutable one.
    for (auto m = marks.begin() + (firstMarkFrom(from) - marks.cbegin()); m != marks.end(); ++m)
        m->pos += by;
}

std::optional<int> WordDocument::replaceText(WordRange range, QStringView text) {
    const int pos = std::clamp(range.start, 0, length());
    const int end = std::clamp(range.end, pos, length());
    // The check comes before any change, so a refused edit leaves the document untouched.
    if (marksIn(pos, end))
        return std::nullopt;
    keepResultsAround(pos);
    positions.erase(positions.begin() + pos, positions.begin() + end);
    // Replacing [5,8) with "ab": marks from 8 move by -3, then marks from 5 move by +2, a net move
    // of -1.
    shiftMarks(end, pos - end);
    // The new text takes the font of the character before it. At position 0, or right after a
    // mark, it takes the default format 0.
    const bool afterText = pos > 0 && !(marksIn(pos - 1, pos));
    const quint16 font = afterText ? positions[std::size_t(pos - 1)].font : 0;
    std::vector<Slot> added;
    added.reserve(std::size_t(text.size()));
    for (const QChar c : text)
        added.push_back({c.unicode(), font});
    shiftMarks(pos, int(text.size()));
    positions.insert(positions.begin() + pos, added.begin(), added.end());
    return pos + int(text.size());
}

std::optional<int> WordDocument::insertEmptyField(WordRange range) {
    const int start = std::clamp(range.start, 0, length());
    const int end = std::clamp(range.end, start, length());
    if (marksIn(start, end))
        return std::nullopt;
    const int depth = depthAt(start);
    if (depth >= kMaxNesting || results.size() == kMaxFields)
        return std::nullopt;
    keepResultsAround(start);
    positions.erase(positions.begin() + start, positions.begin() + end);
    shiftMarks(end, start - end);
    const auto field = quint32(results.size());
    results.push_back(Result::None);
    const Slot added[] = {{kBeginMark, 0}, {kEndMark, 0}};
    positions.insert(positions.begin() + start, std::begin(added), std::end(added));
    // The shift runs before the new marks are inserted, so only older marks at or after start move
    // by the two new positions.
    shiftMarks(start, 2);
    const Mark m[] = {{start, field, quint32(depth), 0}, {start + 1, field, quint32(depth), 1}};
    // Inserted before the first mark at or after start, which keeps the marks sorted.
    marks.insert(marks.begin() + (firstMarkFrom(start) - marks.cbegin()), std::begin(m), std::end(m));
    // The position between the two marks, where the empty code lies.
    return start + 1;
}

void WordDocument::changeFont(WordRange range, const std::function<void(WordFont&)>& change) {
    const int start = std::clamp(range.start, 0, length());
    const int end = std::clamp(range.end, start, length());
    // Fields around start and fields beginning inside the range have their code reformatted, so
    // their results are frozen first.
    keepResultsAround(start);
    for (auto m = firstMarkFrom(start); m != marks.end() && m->pos < end; ++m)
        if (m->kind() == Kind::FieldBegin)
            keepResult(m);
    // The cache runs change once for each distinct old format, whatever the number of characters
    // that share it.
    std::vector<std::pair<quint16, int>> changed; // old font index -> new one, or -1 when the table is full
    auto m = firstMarkFrom(start);
    for (int i = start; i < end; ++i) {
        // Marks are skipped; they keep font 0.
        if (m != marks.end() && m->pos == i) {
            ++m;
            continue;
        }
        Slot& s = positions[std::size_t(i)];
        auto known = std::find_if(changed.begin(), changed.end(), [&](auto& p) { return p.first == s.font; });
        if (known == changed.end()) {
            WordFont f = fontTable[s.font];
            change(f);
            changed.emplace_back(s.font, fontIndex(f));
            known = changed.end() - 1;
        }
        // With a full table (-1) the character keeps its old format.
        if (known->second >= 0)
            s.font = quint16(known->second);
    }
}

std::vector<WordRun> WordDocument::runsOf(int from, int to, Marks::const_iterator m) const {
    std::vector<WordRun> runs;
    for (int i = from; i < to; ++i) {
        if (m != marks.end() && m->pos == i) {
            ++m;
            continue;
        }
        const Slot& s = positions[std::size_t(i)];
        // A new run starts wherever the font index changes.
        if (runs.empty() || runs.back().font != int(s.font))
            runs.push_back({QString(), int(s.font)});
        runs.back().text += QChar(s.ch);
    }
    return runs;
}

// What the field's code gives now; a nested field's value would be part of the code, so such codes
// give no result.
WordFieldResult WordDocument::resultFromCode(Marks::const_iterator begin) const {
    const auto end = matchingEnd(begin);
    // A nested field's begin mark would come between, so only a field whose end is the next mark
    // gets a result.
    if (end != begin + 1)
        return {};
    QString code(end->pos - begin->pos - 1, Qt::Uninitialized);
    std::vector<int> fonts(std::size_t(code.size()));
    auto p = positions.begin() + begin->pos + 1;
    for (qsizetype k = 0; k < code.size(); ++k, ++p) {
        code[k] = QChar(p->ch);
        fonts[std::size_t(k)] = p->font;
    }
    const auto elements = parseEqArray(code, fonts);
    // Only an array of exactly two elements gives the top and bottom lines.
    if (!elements || elements->size() != 2)
        return {};
    return {true, (*elements)[0], (*elements)[1]};
}

void WordDocument::updateField(Marks::const_iterator begin) {
    // Recomputing drops the frozen copy.
    if (results[begin->field] == Result::Kept)
        kept.erase(begin->field);
    // Only whether the code gives a result is recorded; the value is remade from the code when
    // asked for.
    results[begin->field] = resultFromCode(begin).stacked ? Result::FromCode : Result::None;
}

void WordDocument::updateFields(WordRange range) {
    if (positions.empty())
        return;
    const int start = std::clamp(range.start, 0, length());
    const int end = std::clamp(range.end, start, length());
    std::vector<Marks::const_iterator> begins;
    visitFieldsAround(start, [&](Marks::const_iterator begin) { begins.push_back(begin); });
    // Starting at start - 1 takes in a mark just before the range, and <= end takes one just after
    // it. End marks are mapped to their begin marks.
    for (auto m = firstMarkFrom(std::max(0, start - 1)); m != marks.end() && m->pos <= end; ++m)
        begins.push_back(m->kind() == Kind::FieldBegin ? m : matchingBegin(m));
    // A field can be reached through the walk around start and through both of its marks. Sorting
    // and dropping duplicates updates it once, in mark order.
    std::sort(begins.begin(), begins.end());
    begins.erase(std::unique(begins.begin(), begins.end()), begins.end());
    for (const auto& b : begins)
        updateField(b);
}

WordFieldResult WordDocument::fieldResultAt(int markPos) const {
    const auto m = firstMarkFrom(markPos);
    // A mark must stand at markPos; firstMarkFrom then returns it.
    const auto begin = m->kind() == Kind::FieldBegin ? m : matchingBegin(m);
    switch (results[begin->field]) {
    case Result::FromCode:
        return resultFromCode(begin);
    case Result::Kept:
        return kept.at(begin->field);
    case Result::None:
        break;
    }
    return {};
}

WordFieldResult WordDocument::fieldResult(int field) const {
    // A field's begin mark comes before its end mark, so the first mark with the number is the
    // begin mark.
    const auto m =
        std::find_if(marks.begin(), marks.end(), [&](const Mark& k) { return k.field == quint32(field); });
    return fieldResultAt(m->pos);
}

std::vector<WordDocument::FieldInfo> WordDocument::fields() const {
    std::vector<FieldInfo> out;
    for (auto m = marks.begin(); m != marks.end(); ++m) {
        if (m->kind() != Kind::FieldBegin)
            continue;
        const int end = matchingEnd(m)->pos;
        // m + 1 is the first mark after the begin mark, which runsOf needs in order to skip nested
        // marks.
        out.push_back({text({m->pos + 1, end}), runsOf(m->pos + 1, end, m + 1), fieldResultAt(m->pos)});
    }
    return out;
}
