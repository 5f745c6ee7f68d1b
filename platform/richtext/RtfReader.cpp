/*
 * Turns RTF bytes into formatted text runs in one pass. read finds "{\rtf" and hands the bytes to
 * Parser. In Parser, braces push and pop a GroupState, a backslash sends a control word through
 * the words() table, and other bytes collect in pending. Those bytes are decoded with the code
 * page of the current font when the format or destination changes. Font-table and color-table
 * groups fill fonts and colors, which later runs look up by number, and groups marked for skipping
 * give no text. emitText builds the run format only when it is dirty, and the parse ends when the
 * outermost group closes.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfCodePages.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

// Deeper groups are skipped whole: no real document nests this far.
constexpr std::size_t kMaxDepth = 200;
// A longer control word is still read to its end, but only its first 32 letters are kept for the
// lookup.
constexpr int kMaxWordLength = 32;
// Digits past the tenth are consumed but not added, so the value fits a long long before it is
// clamped to int. For example, \fs99999999999 gives 9999999999, then INT_MAX, then 3276.
constexpr int kMaxParamDigits = 10;
// 24 half-points is 12 pt, used at the start, for \fs without a number and after \plain.
constexpr int kDefaultHalfPoints = 24;

// Where the text bytes of the current group go; a group inherits it and gets the outer one back at
// its '}'.
enum class Destination { Text, Skip, FontTable, ColorTable };

enum class Word {
    SkipGroup,
    FontTable,
    ColorTable,
    Break,
    PageBreak,
    Char,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Font,
    FontSize,
    Color,
    Plain,
    Unicode,
    UnicodeSkip,
    AnsiCodePage,
    Ansi,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Bin,
    LowAnsi,
    HighAnsi,
    DoubleByte,
    AssociatedFont,
    AssociatedSize,
};

// ch is the character that a Word::Char word stands for; other kinds leave it 0.
struct WordInfo {
    Word word;
    char16_t ch = 0;
};

// The table is built once, on the first call. Its keys view string literals, which live as long as
// the program, and the lookup is case-sensitive.
const std::unordered_map<std::string_view, WordInfo>& words() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t;
        // Groups opened by these words give no text. An unknown word after \* skips its group as
        // well.
        for (std::string_view skip : {"stylesheet",
                                      "info",
                                      "pict",
                                      "header",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footer",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "footnote",
                                      "annotation",
                                      "fldinst",
                                      "objdata",
                                      "objclass",
                                      "objname",
                                      "themedata",
                                      "colorschememapping",
                                      "latentstyles",
                                      "datastore",
                                      "listtable",
                                      "listoverridetable",
                                      "revtbl",
                                      "rsidtbl",
                                      "generator",
                                      "xmlnstbl",
                                      "mmathPr",
                                      "pgdsctbl",
                                      "userprops",
                                      "docvar",
                                      "bkmkstart",
                                      "bkmkend",
                                      "shppict",
                                      "nonshppict",
                                      "shp",
                                      "shpinst",
                                      "shprslt",
                                      "pn",
                                      "xe",
                                      "tc",
                                      "txe",
                                      "atnid",
                                      "atnauthor",
                                      "atndate",
                                      "atnref",
                                      "template",
                                      "filetbl",
                                      "listpicture",
                                      "ftnsep",
                                      "ftnsepc",
                                      "ftncn",
                                      "aftnsep",
                                      "aftnsepc",
                                      "aftncn",
                                      "background",
                                      "do",
                                      "pntxta",
                                      "pntxtb",
                                      "protusertbl",
                                      "formfield",
                                      "datafield"})
            t[skip] = {Word::SkipGroup};
        t["fonttbl"] = {Word::FontTable};
        t["colortbl"] = {Word::ColorTable};
        // \line, \sect and \row each give the same paragraph break as \par.
        for (std::string_view brk : {"par", "line", "sect", "row"})
            t[brk] = {Word::Break};
        t["page"] = {Word::PageBreak};
        // Tabs and table cells both become tab characters.
        t["tab"] = {Word::Char, u'\t'};
        t["cell"] = {Word::Char, u'\t'};
        t["nestcell"] = {Word::Char, u'\t'};
        t["emdash"] = {Word::Char, u'\u2014'};
        t["endash"] = {Word::Char, u'\u2013'};
        t["emspace"] = {Word::Char, u'\u2003'};
        t["enspace"] = {Word::Char, u'\u2002'};
        t["qmspace"] = {Word::Char, u'\u2005'};
        t["bullet"] = {Word::Char, u'\u2022'};
        t["lquote"] = {Word::Char, u'\u2018'};
        t["rquote"] = {Word::Char, u'\u2019'};
        t["ldblquote"] = {Word::Char, u'\u201C'};
        t["rdblquote"] = {Word::Char, u'\u201D'};
        t["zwj"] = {Word::Char, u'\u200D'};
        t["zwnj"] = {Word::Char, u'\u200C'};
        t["b"] = {Word::Bold};
        t["i"] = {Word::Italic};
        for (std::string_view ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[ul] = {Word::Underline};
        t["ulnone"] = {Word::UnderlineNone};
        t["strike"] = {Word::Strike};
        t["striked"] = {Word::Strike};
        t["f"] = {Word::Font};
        t["fs"] = {Word::FontSize};
        t["cf"] = {Word::Color};
        t["plain"] = {Word::Plain};
        t["u"] = {Word::Unicode};
        t["uc"] = {Word::UnicodeSkip};
        t["ansicpg"] = {Word::AnsiCodePage};
        t["ansi"] = {Word::Ansi};
        t["mac"] = {Word::Mac};
        t["pc"] = {Word::Pc};
        t["pca"] = {Word::Pca};
        t["deff"] = {Word::DefaultFont};
        t["fcharset"] = {Word::FontCharset};
        t["cpg"] = {Word::FontCodePage};
        t["red"] = {Word::Red};
        t["green"] = {Word::Green};
        t["blue"] = {Word::Blue};
        // \bin's parameter counts raw bytes, which are passed over unread.
        t["bin"] = {Word::Bin};
        // \loch, \rtlch, \ltrch and \hich all leave double-byte mode; \dbch enters it.
        t["loch"] = {Word::LowAnsi};
        t["rtlch"] = {Word::LowAnsi};
        t["ltrch"] = {Word::LowAnsi};
        t["hich"] = {Word::HighAnsi};
        t["dbch"] = {Word::DoubleByte};
        t["af"] = {Word::AssociatedFont};
        t["afs"] = {Word::AssociatedSize};
        return t;
    }();
    return table;
}

// Copied onto the stack at each '{' and restored at the matching '}', so every format change ends
// with its group.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int uc = 1;
    // Font and size of double-byte text where they differ from \f and \fs (\dbch\af, \dbch\afs).
    bool doubleByte = false;
    // -1 when no \af or \f has been given in double-byte mode; emitText then keeps the \f font.
    int dbchFont = -1;
    // 0 when no \afs is in force.
    int dbchHalfPoints = 0;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Only ASCII letters make up a control word's name.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Text that readers with one font per script show in the double-byte (East Asian) font.
bool isEastAsian(QChar c) {
    // This covers U+2E80 to U+FFEF without the private-use block. Both halves of a surrogate pair
    // fall in the range, so a character beyond the BMP is never split across runs.
    const char16_t u = c.unicode();
    return u >= 0x2E80 && u < 0xFFF0 && !(u >= 0xE000 && u < 0xF900);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit, which lets a malformed \' escape be dropped.
int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control characters stay, as the writer escapes them; the Unicode line and paragraph separators are
// paragraph breaks.
QString cleaned(QString text) {
    for (QChar& c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    }
    return text;
}

// Reads one RTF byte view with p as the cursor. parse moves runs out, so each Parser is parsed
// once.
class Parser {
public:
    // Keeps only pointers into the view, so the bytes must outlive parse.
    explicit Parser(QByteArrayView rtf) : p(rtf.constData()), end(rtf.constData() + rtf.size()) {}

    FormattedText parse() {
        // A '}' that closes the outermost group stops the loop, and any bytes after it are
        // ignored.
        while (p < end && !finished) {
            const char c = *p++;
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            // Raw line ends in RTF are not text; breaks come from \par or from a backslash before
            // a line end.
            case '\r':
            case '\n':
                break;
            default:
                textByte(c);
            }
        }
        // Bytes still pending when the input runs out, including in unclosed groups, are kept.
        flushBytes();
        // A document ending in \par would end in an empty paragraph, so its last newline goes. For
        // example, runs "Hi" and "\n" in different formats become just "Hi".
        if (!runs.empty() && runs.back().text.endsWith(u'\n')) {
            runs.back().text.chop(1);
            if (runs.back().text.isEmpty())
                runs.pop_back();
        }
        return std::move(runs);
    }

private:
    void openGroup() {
        flushBytes();
        ucSkip = 0;
        // Beyond kMaxDepth only a count is kept, and skipping() drops everything until the count
        // is back to zero.
        if (overflowDepth > 0 || stack.size() >= kMaxDepth) {
            ++overflowDepth;
            return;
        }
        // The group starts with a copy of the outer state and changes it from there.
        stack.push_back(state);
        ignorable = false;
    }

    // A group past the depth limit closes by count alone and leaves the stack and state untouched.
    void closeGroup() {
        flushBytes();
        ucSkip = 0;
        ignorable = false;
        if (overflowDepth > 0) {
            --overflowDepth;
            return;
        }
        // A font entry without a closing ';' still lands in the table when its group or the table
        // closes.
        if (state.destination == Destination::FontTable)
            commitFont();
        // A '}' with no group open ends the parse.
        if (stack.empty()) {
            finished = true;
            return;
        }
        state = stack.back();
        stack.pop_back();
        // The restored state may format differently, so the run format is rebuilt before the next
        // text.
        formatDirty = true;
        finished = stack.empty();
    }

    bool skipping() const { return overflowDepth > 0 || state.destination == Destination::Skip; }

    // Called just after a backslash; a backslash at the very end of the input is dropped.
    void control() {
        if (p >= end)
            return;
        if (!isLetter(*p)) {
            symbol(*p++);
            return;
        }
        // The name buffer is not NUL-terminated; the string_view carries its length.
        char name[kMaxWordLength];
        int length = 0;
        while (p < end && isLetter(*p)) {
            if (length < kMaxWordLength)
                name[length++] = *p;
            ++p;
        }
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // A '-' counts as a sign only before a digit, so "\f-x" has no parameter and the '-' is
        // text.
        if (p + 1 < end && *p == '-' && isDigit(p[1])) {
            negative = true;
            ++p;
        }
        int digits = 0;
        while (p < end && isDigit(*p)) {
            if (digits++ < kMaxParamDigits)
                param = param * 10 + (*p - '0');
            ++p;
            hasParam = true;
        }
        // One space after a control word is its delimiter and not text, with or without a
        // parameter.
        if (p < end && *p == ' ')
            ++p;
        param = std::clamp(negative ? -param : param, (long long)std::numeric_limits<int>::min(),
                           (long long)std::numeric_limits<int>::max());
        word(std::string_view(name, length), hasParam, int(param));
    }

    // \* only marks the next word; \'hh is one byte in the current code page; escaped braces and
    // backslashes are plain data bytes.
    void symbol(char c) {
        if (c == '*') {
            ignorable = true;
            return;
        }
        if (c == '\'') {
            int byte = -1;
            // With fewer than two hex digits, up to two characters are still passed over and no
            // byte is produced.
            if (p + 1 < end && hexValue(p[0]) >= 0 && hexValue(p[1]) >= 0)
                byte = hexValue(p[0]) * 16 + hexValue(p[1]);
            p += std::min<std::ptrdiff_t>(2, end - p);
            if (byte >= 0)
                dataByte(char(byte), false);
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            dataByte(c, false);
            return;
        }
        flushBytes();
        if (ucSkip > 0) {
            --ucSkip;
            return;
        }
        if (skipping() || state.destination != Destination::Text)
            return;
        // \~ becomes a no-break space, \_ a non-breaking hyphen, and a backslash before a line end
        // a paragraph break; other symbols are dropped.
        if (c == '~')
            emitText(QString(QChar(0x00A0)));
        else if (c == '_')
            emitText(QString(QChar(0x2011)));
        else if (c == '\r' || c == '\n')
            paragraphBreak();
    }

    // A page break is a form feed that ends its line; the paragraph mark that may follow it belongs
    // to the same break.
    void pageBreak() {
        // emitText clears afterPageBreak, so it has to be set after the text goes out. For
        // example, "\page\par" gives only "\f\n".
        emitText(QStringLiteral("\f\n"));
        afterPageBreak = true;
    }

    void paragraphBreak() {
        if (afterPageBreak)
            afterPageBreak = false;
        else
            emitText(QStringLiteral("\n"));
    }

    // ignorable is read and cleared first so that \* applies to this word alone.
    void word(std::string_view name, bool hasParam, int param) {
        flushBytes();
        const bool wasIgnorable = ignorable;
        ignorable = false;
        const auto& table = words();
        const auto found = table.find(name);
        // \bin's bytes are passed over in any destination and even within a fallback, since read
        // as RTF they could open or close groups.
        if (found != table.end() && found->second.word == Word::Bin) {
            const std::ptrdiff_t count = std::max(0, param);
            p += std::min(count, end - p);
            return;
        }
        if (ucSkip > 0) {
            --ucSkip;
            return;
        }
        if (skipping())
            return;
        if (found == table.end()) {
            if (wasIgnorable)
                state.destination = Destination::Skip;
            return;
        }
        const WordInfo info = found->second;
        // \b and \b1 turn bold on, \b0 turns it off; the same holds for the other toggles.
        const bool on = !hasParam || param != 0;
        switch (info.word) {
        // The destination set here lasts until the group closes, when the outer state comes back.
        case Word::SkipGroup:
            state.destination = Destination::Skip;
            return;
        case Word::FontTable:
            state.destination = Destination::FontTable;
            return;
        case Word::ColorTable:
            state.destination = Destination::ColorTable;
            return;
        // Code page words take effect in any destination, the font table included.
        case Word::AnsiCodePage:
            if (hasParam && param > 0)
                codePage = param;
            return;
        case Word::Ansi:
            codePage = 1252;
            return;
        case Word::Mac:
            codePage = 10000;
            return;
        case Word::Pc:
            codePage = 437;
            return;
        case Word::Pca:
            codePage = 850;
            return;
        // A \deff number is used for text whose group has no \f.
        case Word::DefaultFont:
            defaultFont = param;
            formatDirty = true;
            return;
        case Word::UnicodeSkip:
            state.uc = std::clamp(param, 0, 16);
            return;
        case Word::Unicode:
            unicode(param);
            return;
        default:
            break;
        }
        // Inside the font or color table only that table's words count; formatting words there do
        // not touch the text format.
        switch (state.destination) {
        case Destination::FontTable:
            fontTableWord(info.word, param);
            return;
        case Destination::ColorTable:
            if (info.word == Word::Red)
                red = std::clamp(param, 0, 255), colorSeen = true;
            else if (info.word == Word::Green)
                green = std::clamp(param, 0, 255), colorSeen = true;
            else if (info.word == Word::Blue)
                blue = std::clamp(param, 0, 255), colorSeen = true;
            return;
        default:
            break;
        }
        switch (info.word) {
        case Word::Break:
            paragraphBreak();
            break;
        case Word::PageBreak:
            pageBreak();
            break;
        case Word::Char:
            emitText(QString(QChar(info.ch)));
            break;
        case Word::Bold:
            state.bold = on;
            break;
        case Word::Italic:
            state.italic = on;
            break;
        case Word::Underline:
            state.underline = on;
            break;
        case Word::UnderlineNone:
            state.underline = false;
            break;
        case Word::Strike:
            state.strike = on;
            break;
        // After \dbch, \f also sets the double-byte font.
        case Word::Font:
            state.font = param;
            if (state.doubleByte)
                state.dbchFont = param;
            break;
        case Word::FontSize:
            // 2 to 3276 half-points is 1 pt to 1638 pt.
            state.halfPoints = hasParam ? std::clamp(param, 2, 3276) : kDefaultHalfPoints;
            break;
        case Word::Color:
            state.color = param;
            break;
        // These only choose what \f and \af set, so the format stays as it is.
        case Word::LowAnsi:
        case Word::HighAnsi:
            state.doubleByte = false;
            return;
        case Word::DoubleByte:
            state.doubleByte = true;
            return;
        case Word::AssociatedFont:
            if (state.doubleByte)
                state.dbchFont = param;
            break;
        case Word::AssociatedSize:
            if (state.doubleByte && hasParam)
                state.dbchHalfPoints = std::clamp(param, 2, 3276);
            break;
        case Word::Plain:
            state.dbchFont = -1;
            state.dbchHalfPoints = 0;
            state.font = -1;
            state.halfPoints = kDefaultHalfPoints;
            state.color = 0;
            state.bold = state.italic = state.underline = state.strike = false;
            break;
        // Other words, such as \red outside the color table, change nothing and leave the format
        // clean.
        default:
            return;
        }
        formatDirty = true;
    }

    // Each \f starts a new entry, so an entry before it that lacks its ';' is committed first.
    void fontTableWord(Word w, int param) {
        if (w == Word::Font) {
            commitFont();
            entryFont = param;
            entryCharset = -1;
            entryCodePage = 0;
        } else if (w == Word::FontCharset) {
            entryCharset = param;
        } else if (w == Word::FontCodePage) {
            entryCodePage = param;
        }
    }

    // The code page a font's own bytes are in.
    int entryPage() const {
        if (entryCodePage > 0)
            return entryCodePage;
        return entryCharset >= 0 ? RtfCodePages::forCharset(entryCharset) : 0;
    }

    void flushEntryBytes() {
        if (entryBytes.isEmpty())
            return;
        const int page = entryPage();
        entryName += codePages.decode(page != 0 ? page : codePage, entryBytes);
        entryBytes.clear();
    }

    // Runs at a literal ';', at the next \f, and when a group inside the font table closes.
    void commitFont() {
        flushEntryBytes();
        // A font name holds no NUL and no tab.
        QString name = cleaned(entryName);
        name.removeIf([](QChar c) { return c == u'\t' || c.isNull(); });
        // Nor half a surrogate pair: the font table spells names in GB18030, which has no form for it.
        for (qsizetype i = 0; i < name.size(); ++i) {
            const bool pair =
                name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
            if (pair)
                ++i;
            else if (name[i].isSurrogate())
                name[i] = QChar::ReplacementCharacter;
        }
        name = name.trimmed();
        // A later entry with the same number replaces the earlier one.
        if (entryFont >= 0 && !name.isEmpty())
            fonts[entryFont] = {name, entryPage()};
        entryName.clear();
        // An entry with no name yet keeps its number, so a name read before the next \f still goes
        // to it.
        if (!name.isEmpty())
            entryFont = -1;
    }

    void commitColor() {
        // Red is packed low and blue high: "\red255\green0\blue0;" gives 0xFF. An entry with no
        // components, such as a table's leading ';', is stored as nullopt.
        colors.push_back(colorSeen ? std::optional<int>(red | (green << 8) | (blue << 16)) : std::nullopt);
        red = green = blue = 0;
        colorSeen = false;
    }

    void unicode(int code) {
        ucSkip = state.uc;
        const QChar c(char16_t(code & 0xFFFF));
        if (state.destination == Destination::Text) {
            const QString text = cleaned(QString(c));
            if (!text.isEmpty())
                emitText(text);
        } else if (state.destination == Destination::FontTable) {
            flushEntryBytes();
            entryName += c;
        }
    }

    // A raw tab is text, not a data byte, and counts as one fallback unit.
    void textByte(char c) {
        if (c == '\t') {
            flushBytes();
            if (ucSkip > 0)
                --ucSkip;
            else if (!skipping() && state.destination == Destination::Text)
                emitText(QStringLiteral("\t"));
            return;
        }
        dataByte(c, true);
    }

    // A byte of text, literal or escaped; only a literal ';' ends a table entry.
    void dataByte(char c, bool literal) {
        if (ucSkip > 0) {
            --ucSkip;
            return;
        }
        if (skipping())
            return;
        switch (state.destination) {
        case Destination::Text:
            // The code page is fixed at the run's first byte; any format change flushes first. For
            // example, \'b0\'a1 collect together and decode as one double-byte character.
            if (pending.isEmpty())
                pendingPage = currentCodePage();
            pending += c;
            break;
        case Destination::FontTable:
            if (literal && c == ';')
                commitFont();
            else
                entryBytes += c;
            break;
        case Destination::ColorTable:
            if (literal && c == ';')
                commitColor();
            break;
        case Destination::Skip:
            break;
        }
    }

    int fontNumber() const { return state.font >= 0 ? state.font : defaultFont; }

    // The current font's own code page, or the document's when the font has none or is not in the
    // table.
    int currentCodePage() const {
        const auto found = fonts.find(fontNumber());
        if (found != fonts.end() && found->second.codePage != 0)
            return found->second.codePage;
        return codePage;
    }

    void flushBytes() {
        if (pending.isEmpty())
            return;
        // Decoding the collected run as a whole keeps multi-byte characters intact.
        const QString text = cleaned(codePages.decode(pendingPage, pending));
        pending.clear();
        emitText(text);
    }

    QString fontName(int number) const {
        const auto font = fonts.find(number);
        return font != fonts.end() ? font->second.name : QString();
    }

    // The format is rebuilt only when something marked it dirty; the font size is half-points
    // halved, so 24 gives 12.0.
    void emitText(const QString& text) {
        afterPageBreak = false;
        if (formatDirty) {
            runFormat.fontName = fontName(fontNumber());
            runFormat.fontSize = state.halfPoints / 2.0;
            // A \cf number outside the color table gives no color.
            runFormat.color = state.color >= 0 && std::size_t(state.color) < colors.size()
                                  ? colors[std::size_t(state.color)]
                                  : std::nullopt;
            runFormat.bold = state.bold;
            runFormat.italic = state.italic;
            runFormat.underline = state.underline;
            runFormat.strikeThru = state.strike;
            eastAsianFormat = runFormat;
            if (state.dbchFont >= 0)
                eastAsianFormat.fontName = fontName(state.dbchFont);
            if (state.dbchHalfPoints > 0)
                eastAsianFormat.fontSize = state.dbchHalfPoints / 2.0;
            formatDirty = false;
        }
        // When the double-byte font and size match the normal ones, the whole text is one run.
        if (eastAsianFormat == runFormat) {
            appendRun(runs, text, runFormat);
            return;
        }
        // Otherwise the text is split into alternating East Asian and other runs. For example, "Hi
        // 中文" with a \dbch font gives "Hi " and "中文".
        qsizetype from = 0;
        while (from < text.size()) {
            const bool eastAsian = isEastAsian(text[from]);
            qsizetype to = from + 1;
            while (to < text.size() && isEastAsian(text[to]) == eastAsian)
                ++to;
            appendRun(runs, text.mid(from, to - from), eastAsian ? eastAsianFormat : runFormat);
            from = to;
        }
    }

    const char* p;
    const char* end;
    bool finished = false;
    GroupState state;
    std::vector<GroupState> stack;
    // Group levels opened beyond kMaxDepth and not yet closed.
    int overflowDepth = 0;
    bool ignorable = false;
    int ucSkip = 0;

    // The document's code page until \ansicpg, \mac, \pc or \pca changes it.
    int codePage = 1252;
    int defaultFont = 0;
    std::map<int, Font> fonts;
    // Indexed by \cf number; nullopt for an entry without components.
    std::vector<std::optional<int>> colors;
    RtfCodePages codePages;

    // The font-table entry being read, committed by commitFont.
    int entryFont = -1;
    int entryCharset = -1;
    int entryCodePage = 0;
    QByteArray entryBytes;
    QString entryName;

    // Components of the color entry being read; colorSeen tells an empty entry from black.
    int red = 0;
    int green = 0;
    int blue = 0;
    bool colorSeen = false;

    // Text bytes not yet decoded, all in pendingPage.
    QByteArray pending;
    int pendingPage = 0;
    // Starts true so that the first text builds its format.
    bool formatDirty = true;
    bool afterPageBreak = false;
    CharFormat runFormat;
    CharFormat eastAsianFormat;
    FormattedText runs;
};

} // namespace

namespace RtfReader {

namespace {

// Where "{\rtf" starts after a UTF-8 byte-order mark and blanks, or -1 when it does not.
qsizetype rtfStart(const QByteArray& bytes) {
    // A UTF-8 byte-order mark and leading blanks may come before "{\rtf".
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

} // namespace

bool isRtf(const QByteArray& bytes) {
    return rtfStart(bytes) >= 0;
}

// nullopt only when the bytes do not start as RTF; otherwise the result may still hold no runs.
std::optional<FormattedText> read(const QByteArray& rtf) {
    const qsizetype start = rtfStart(rtf);
    if (start < 0)
        return std::nullopt;
    return Parser(QByteArrayView(rtf).sliced(start)).parse();
}

} // namespace RtfReader
