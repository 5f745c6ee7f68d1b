#include "platform/richtext/RichTextBox.h"

#include "platform/core/Ansi.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/richtext/DocumentRuns.h"
#include "platform/richtext/LayoutHeight.h"
#include "platform/richtext/LinearWrapLayout.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/services/BgrColor.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <span>

namespace {

constexpr int kTwipsPerPixel = 15;
// Blocks walked from the last lookup before a binary search: edits go mostly near the last position.
constexpr int kNearBlocks = 8;

QString normaliseBreaks(QString text) {
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString withCrLf(const QString& raw) {
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    qsizetype from = 0;
    for (qsizetype i = raw.indexOf(QChar::ParagraphSeparator); i >= 0;
         i = raw.indexOf(QChar::ParagraphSeparator, from)) {
        out.append(QStringView(raw).sliced(from, i - from));
        out.append(u"\r\n");
        from = i + 1;
    }
    out.append(QStringView(raw).sliced(from));
    return out;
}

QString familyOf(const QTextCharFormat& f, const QTextDocument* doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.constFirst();
    if (f.hasProperty(QTextFormat::FontFamily))
        return f.stringProperty(QTextFormat::FontFamily);
    return doc->defaultFont().family();
}

// The value of one format property over the selection, or nullopt when it differs.
template <typename T>
std::optional<T> uniform(const QTextCursor& cursor, const QTextCharFormat& caretFormat,
                         const std::function<T(const QTextCharFormat&)>& get) {
    if (!cursor.hasSelection())
        return get(caretFormat);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<T> value;
    const QTextDocument* doc = cursor.document();
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const T v = get(fragment.charFormat());
            if (value && *value != v)
                return std::nullopt;
            value = v;
        }
    }
    if (!value)
        return get(caretFormat);
    return value;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QWidget(parent), edit(new RichTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    setFocusProxy(edit);
    // The windows show their own context menu on the right-button release.
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    edit->viewport()->installEventFilter(this);
    cursor = edit->textCursor();
    connect(edit, &QTextEdit::textChanged, this, &RichTextBox::changed);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int /*charsRemoved*/, int charsAdded) { blocksChanged(from, charsAdded); });
    connect(edit, &QTextEdit::cursorPositionChanged, this, [this] {
        // The view moves by itself only through the user; while our selection waits to be shown, the
        // view's caret moves because of our own edits and must not overwrite it.
        if (!syncingView && !viewSyncPending) {
            cursor = edit->textCursor();
            pendingFormat.reset();
        }
        emit selectionChanged();
    });
    connect(edit, &QTextEdit::selectionChanged, this, [this] {
        if (!syncingView && !viewSyncPending) {
            cursor = edit->textCursor();
            pendingFormat.reset();
        }
        emit selectionChanged();
    });
}

RichTextBox::~RichTextBox() = default;

QTextDocument* RichTextBox::document() const {
    return edit->document();
}

QTextEdit* RichTextBox::editor() const {
    // Handing out the view shows it the current selection first; that changes no content.
    const_cast<RichTextBox*>(this)->syncView();
    return edit;
}

QTextCharFormat RichTextBox::caretFormat() const {
    return pendingFormat ? *pendingFormat : cursor.charFormat();
}

void RichTextBox::moved() {
    pendingFormat.reset();
    selectionEdited();
}

void RichTextBox::selectionEdited() {
    if (viewSyncPending)
        return;
    viewSyncPending = true;
    if (editBlockDepth == 0)
        QMetaObject::invokeMethod(
            this, [this] { syncView(); }, Qt::QueuedConnection);
}

void RichTextBox::syncView() {
    if (!viewSyncPending)
        return;
    viewSyncPending = false;
    if (pendingFormat) {
        cursor.setCharFormat(*pendingFormat);
        pendingFormat.reset();
    }
    syncingView = true;
    edit->setTextCursor(cursor);
    syncingView = false;
}

int RichTextBox::toDocumentPos(int crlfPos) const {
    const QTextDocument* doc = document();
    const int target = qMax(0, crlfPos);
    QTextBlock block = doc->findBlock(qBound(0, positionHint, doc->characterCount() - 1));
    int number = block.blockNumber();
    int start = block.position() + number;
    bool found = false;
    for (int step = 0; step < kNearBlocks && block.isValid(); ++step) {
        if (target < start) {
            block = block.previous();
            if (!block.isValid())
                break;
            --number;
            start -= block.length() + 1;
        } else if (target <= start + block.length() || !block.next().isValid()) {
            found = true;
            break;
        } else {
            start += block.length() + 1;
            ++number;
            block = block.next();
        }
    }
    if (!found) {
        // The block's number b puts its document position at target - b: each bound on b bounds that
        // position and so the other bound, closing in by about a line length per round.
        const int last = doc->characterCount() - 1;
        const auto numberAt = [&](int pos) { return doc->findBlock(qBound(0, pos, last)).blockNumber(); };
        int lo = 0;
        int hi = numberAt(target);
        for (int round = 0; round < 4 && lo < hi; ++round) {
            const int upper = numberAt(target - lo);
            lo = qMax(lo, numberAt(target - hi));
            hi = qMin(hi, upper);
        }
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (doc->findBlockByNumber(mid).position() + mid <= target)
                lo = mid;
            else
                hi = mid - 1;
        }
        block = doc->findBlockByNumber(lo);
        start = block.position() + lo;
    }
    const int pos = block.position() + qMin(target - start, block.length() - 1);
    positionHint = pos;
    return pos;
}

int RichTextBox::toCrLfPos(int documentPos) const {
    return documentPos + document()->findBlock(documentPos).blockNumber();
}

QString RichTextBox::text() const {
    return withCrLf(document()->toRawText());
}

void RichTextBox::setText(const QString& text) {
    cursor.select(QTextCursor::Document);
    cursor.insertText(normaliseBreaks(text));
    cursor.setPosition(0);
    moved();
}

int RichTextBox::selStart() const {
    return toCrLfPos(cursor.selectionStart());
}

void RichTextBox::setSelStart(int start) {
    cursor.setPosition(toDocumentPos(start));
    moved();
}

int RichTextBox::selLength() const {
    return toCrLfPos(cursor.selectionEnd()) - toCrLfPos(cursor.selectionStart());
}

void RichTextBox::setSelLength(int length) {
    const int start = cursor.selectionStart();
    const int end = toDocumentPos(toCrLfPos(start) + qMax(0, length));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    moved();
}

QString RichTextBox::selText() const {
    QString s = cursor.selectedText();
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return s;
}

void RichTextBox::setSelText(const QString& text) {
    if (pendingFormat)
        cursor.insertText(normaliseBreaks(text), *pendingFormat);
    else
        cursor.insertText(normaliseBreaks(text));
    moved();
}

namespace {
// With a selection the format changes the selected text; without one it is kept for the next insertion.
template <typename Apply>
void applyFormat(QTextCursor& cursor, std::optional<QTextCharFormat>& pending, Apply apply) {
    QTextCharFormat format;
    apply(format);
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
        return;
    }
    if (!pending)
        pending = cursor.charFormat();
    pending->merge(format);
}
} // namespace

std::optional<QString> RichTextBox::selFontName() const {
    const QTextDocument* doc = document();
    return uniform<QString>(cursor, caretFormat(),
                            [doc](const QTextCharFormat& f) { return familyOf(f, doc); });
}

void RichTextBox::setSelFontName(const QString& name) {
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { DocumentRuns::setFamily(f, name); });
    selectionEdited();
}

std::optional<double> RichTextBox::selFontSize() const {
    const double base = document()->defaultFont().pointSizeF();
    return uniform<double>(cursor, caretFormat(), [base](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base;
    });
}

void RichTextBox::setSelFontSize(double points) {
    if (points <= 0)
        return;
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { f.setFontPointSize(points); });
    selectionEdited();
}

std::optional<int> RichTextBox::selColor() const {
    return uniform<int>(cursor, caretFormat(), [](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::ForegroundBrush) ? qColorToBgr(f.foreground().color()) : 0;
    });
}

void RichTextBox::setSelColor(int bgr) {
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { f.setForeground(bgrToQColor(bgr)); });
    selectionEdited();
}

std::optional<bool> RichTextBox::selBold() const {
    return uniform<bool>(cursor, caretFormat(),
                         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
}

void RichTextBox::setSelBold(bool on) {
    applyFormat(cursor, pendingFormat,
                [&](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    selectionEdited();
}

std::optional<bool> RichTextBox::selItalic() const {
    return uniform<bool>(cursor, caretFormat(), [](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on) {
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { f.setFontItalic(on); });
    selectionEdited();
}

std::optional<bool> RichTextBox::selUnderline() const {
    return uniform<bool>(cursor, caretFormat(), [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on) {
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { f.setFontUnderline(on); });
    selectionEdited();
}

std::optional<bool> RichTextBox::selStrikeThru() const {
    return uniform<bool>(cursor, caretFormat(), [](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on) {
    applyFormat(cursor, pendingFormat, [&](QTextCharFormat& f) { f.setFontStrikeOut(on); });
    selectionEdited();
}

QString RichTextBox::baseFontName() const {
    return document()->defaultFont().family();
}

void RichTextBox::setBaseFont(const QString& name, double points) {
    QFont font(name);
    if (points > 0)
        font.setPointSizeF(points);
    document()->setDefaultFont(font);
    // The text in the base font is measured anew; the page widens for it where it must.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.setUserData(nullptr);
    if (const std::optional<double> width = layoutHeight().narrowestPage())
        edit->setMinimumPageWidth(*width);
}

void RichTextBox::layOutUnshaped() {
    QFont font = document()->defaultFont();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    document()->setDefaultFont(font);
}

void RichTextBox::wrapInLinearTime() {
    document()->setDocumentLayout(new LinearWrapLayout(document()));
}

void RichTextBox::replaceContent(const FormattedText& runs, double minimumPageWidth) {
    QTextDocument* doc = document();
    // A load is no undo step; outside a bulk edit it also drops the history before it.
    const bool undo = doc->isUndoRedoEnabled();
    if (editBlockDepth == 0)
        doc->setUndoRedoEnabled(false);
    // On a null page the layout ignores the edits. Setting the page back lays the new content out as a
    // new document: the first screen at once, the rest a step at a time while the window answers.
    const QSizeF page = doc->pageSize();
    doc->setPageSize(QSizeF(0, 0));
    edit->setMinimumPageWidth(minimumPageWidth);
    replacing = true;
    QTextCursor writer(doc);
    writer.beginEditBlock();
    writer.select(QTextCursor::Document);
    writer.removeSelectedText();
    writer.setBlockCharFormat(QTextCharFormat());
    writer.setCharFormat(QTextCharFormat());
    DocumentRuns::insert(writer, runs);
    writer.endEditBlock();
    replacing = false;
    // The view's caret, moved along by the insertion, goes back to the start while there is no page:
    // later, showing it would lay out all the text before it.
    syncingView = true;
    edit->setTextCursor(QTextCursor(doc));
    syncingView = false;
    doc->setPageSize(page.width() > 0 ? QSizeF(edit->pageWidth(), page.height()) : page);
    if (editBlockDepth == 0)
        doc->setUndoRedoEnabled(undo);
    cursor = QTextCursor(doc);
    positionHint = 0;
    moved();
}

void RichTextBox::replaceContent(const FormattedText& runs) {
    // A rebuild too tall for any page is laid out on the widest, and the height check takes it back.
    replaceContent(runs, layoutHeight(runs).narrowestPage().value_or(LayoutHeight::kWidestPage));
    scheduleHeightCheck();
}

bool RichTextBox::loadFile(const QString& path, FileFormat format) {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path);
    return bytes && loadBytes(*bytes, format);
}

namespace {

// A form feed in a text file is a page break, which ends its line as it does in an RTF file.
QString pageBreaksEndLines(const QString& text) {
    if (!text.contains(u'\f'))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == u'\f' && i + 1 < text.size() && text[i + 1] != u'\n')
            out += u'\n';
    }
    return out;
}

FormattedText parsed(const QByteArray& bytes, RichTextBox::FileFormat format) {
    if (format == RichTextBox::FileFormat::Rtf) {
        if (std::optional<FormattedText> runs = RtfReader::read(bytes))
            return std::move(*runs);
    }
    return {{pageBreaksEndLines(normaliseBreaks(TextEncoding::decode(bytes).text)), {}}};
}

} // namespace

double RichTextBox::pixelsOf(double points) const {
    if (points > 0)
        return points * edit->logicalDpiY() / 72;
    const QFont base = document()->defaultFont();
    return base.pointSizeF() > 0 ? base.pointSizeF() * edit->logicalDpiY() / 72 : base.pixelSize();
}

LayoutHeight RichTextBox::layoutHeight(const FormattedText& runs) const {
    LayoutHeight height;
    ParagraphMeasure paragraph;
    for (const TextRun& run : runs) {
        const double pixels = pixelsOf(run.format.fontSize);
        const QStringView text(run.text);
        qsizetype from = 0;
        for (qsizetype end = text.indexOf(u'\n'); end >= 0; end = text.indexOf(u'\n', from)) {
            paragraph.add(text.sliced(from, end - from), pixels);
            paragraph.ensureHeight(pixels);
            height.addParagraph(paragraph.width(), paragraph.height());
            paragraph = {};
            from = end + 1;
        }
        paragraph.add(text.sliced(from), pixels);
    }
    if (paragraph.height() > 0)
        height.addParagraph(paragraph.width(), paragraph.height());
    return height;
}

namespace {

// A block's measure, kept until the block changes.
struct BlockMeasure : QTextBlockUserData {
    BlockMeasure(double width, double height) : width(width), height(height) {}
    double width;
    double height;
};

} // namespace

LayoutHeight RichTextBox::layoutHeight() const {
    LayoutHeight height;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        auto* measure = static_cast<BlockMeasure*>(block.userData());
        if (!measure) {
            ParagraphMeasure paragraph;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                paragraph.add(
                    fragment.text(),
                    pixelsOf(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0));
            }
            const QTextCharFormat mark = block.charFormat();
            paragraph.ensureHeight(
                pixelsOf(mark.hasProperty(QTextFormat::FontPointSize) ? mark.fontPointSize() : 0));
            measure = new BlockMeasure(paragraph.width(), paragraph.height());
            block.setUserData(measure);
        }
        height.addParagraph(measure->width, measure->height);
    }
    return height;
}

void RichTextBox::blocksChanged(int from, int charsAdded) {
    if (replacing)
        return;
    for (QTextBlock block = document()->findBlock(from);
         block.isValid() && block.position() <= from + charsAdded; block = block.next())
        block.setUserData(nullptr);
    scheduleHeightCheck();
}

void RichTextBox::scheduleHeightCheck() {
    if (heightCheckPending)
        return;
    heightCheckPending = true;
    QMetaObject::invokeMethod(
        this, [this] { checkHeight(); }, Qt::QueuedConnection);
}

void RichTextBox::checkHeight() {
    heightCheckPending = false;
    // A bulk edit is checked once it ends.
    if (editBlockDepth > 0)
        return;
    if (const std::optional<double> width = layoutHeight().narrowestPage()) {
        edit->setMinimumPageWidth(*width);
        undoing = false;
        return;
    }
    // The edit made the document too tall to lay out: it is taken back, a step at a time until the
    // document fits again, and reported once.
    if (document()->isUndoAvailable()) {
        document()->undo();
        if (!undoing)
            emit editRefused();
        undoing = true;
    }
}

bool RichTextBox::fits(const QByteArray& bytes, FileFormat format) const {
    return layoutHeight(parsed(bytes, format)).narrowestPage().has_value();
}

bool RichTextBox::loadBytes(const QByteArray& bytes, FileFormat format,
                            const std::function<void()>& beforeReplace) {
    const FormattedText runs = parsed(bytes, format);
    const std::optional<double> width = layoutHeight(runs).narrowestPage();
    if (!width)
        return false;
    if (beforeReplace)
        beforeReplace();
    replaceContent(runs, *width);
    return true;
}

bool RichTextBox::saveFile(const QString& path, FileFormat format) const {
    if (format == FileFormat::Rtf)
        return TextFile::writeBytes(path, textRtf().toLatin1());
    return TextFile::writeBytes(path, Ansi::encode(text()));
}

QString RichTextBox::textRtf() const {
    const QFont base = document()->defaultFont();
    return QString::fromLatin1(
        RtfWriter::write(DocumentRuns::read(*document()), base.family(), base.pointSizeF()));
}

bool RichTextBox::setTextRtf(const QString& rtf) {
    bool latin1 = true;
    for (const QChar c : rtf)
        latin1 = latin1 && c.unicode() <= 0xFF;
    const std::optional<FormattedText> runs = RtfReader::read(latin1 ? rtf.toLatin1() : Ansi::encode(rtf));
    if (!runs)
        return false;
    const std::optional<double> width = layoutHeight(*runs).narrowestPage();
    if (!width)
        return false;
    replaceContent(*runs, *width);
    return true;
}

namespace {

// A document position and the format a caret there would type in: the index of that format in the
// document's collection, or -1 when only a cursor can tell.
struct InsertionPoint {
    int position = 0;
    int formatIndex = -1;
};

// The points of ascending CR LF positions, found in one walk over the blocks and their fragments.
std::vector<InsertionPoint> insertionPoints(const QTextDocument& doc, const QList<int>& positions,
                                            qsizetype count) {
    std::vector<InsertionPoint> points;
    points.reserve(static_cast<size_t>(count));
    QTextBlock block = doc.begin();
    int crlfStart = 0;
    QTextBlock::iterator fragment = block.begin();
    for (qsizetype k = 0; k < count; ++k) {
        const int target = qMax(0, positions[k]);
        while (block.next().isValid() && target >= crlfStart + block.length() + 1) {
            crlfStart += block.length() + 1;
            block = block.next();
            fragment = block.begin();
        }
        const int offset = qMin(target - crlfStart, block.length() - 1);
        InsertionPoint point{block.position() + offset, -1};
        // At a block's start a caret types in its first character's format, elsewhere in the format of
        // the character before it.
        const int probe = offset == 0 ? point.position : point.position - 1;
        if (offset > 0 || block.length() > 1) {
            while (!fragment.atEnd() &&
                   fragment.fragment().position() + fragment.fragment().length() <= probe)
                ++fragment;
            if (!fragment.atEnd() && fragment.fragment().position() <= probe)
                point.formatIndex = fragment.fragment().charFormatIndex();
        }
        points.push_back(point);
    }
    return points;
}

// The document positions of ascending CR LF positions, found in one walk over the blocks; a position in
// a line break or past the end goes to the end of its paragraph.
std::vector<qsizetype> documentPositions(const QTextDocument& doc, std::span<const int> positions) {
    std::vector<qsizetype> out;
    out.reserve(positions.size());
    QTextBlock block = doc.begin();
    int crlfStart = 0;
    for (const int position : positions) {
        const int target = qMax(0, position);
        while (block.next().isValid() && target >= crlfStart + block.length() + 1) {
            crlfStart += block.length() + 1;
            block = block.next();
        }
        out.push_back(block.position() + qMin(target - crlfStart, block.length() - 1));
    }
    return out;
}

// Text put in place of `removed` characters at document position `at`.
struct RunEdit {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString text;
};

// The runs with the edits made (positions not decreasing, stretches not overlapping; equal positions in
// their order), each text in the format a caret there types in: over a stretch the format of its last
// character, at a paragraph's start that of its first character, elsewhere that of the character
// before it.
FormattedText withEdits(const FormattedText& runs, const std::vector<RunEdit>& edits) {
    FormattedText out;
    out.reserve(runs.size() + 2 * edits.size() + 1);
    size_t run = 0;
    qsizetype offset = 0; // in runs[run]
    qsizetype position = 0;
    std::optional<CharFormat> before; // of the character before `position`
    bool paragraphStart = true;
    // Copies (or with `keep` false skips) the text up to `to`, run by run.
    const auto advance = [&](qsizetype to, bool keep) {
        while (run < runs.size() && offset == runs[run].text.size()) {
            ++run;
            offset = 0;
        }
        while (position < to && run < runs.size()) {
            const TextRun& source = runs[run];
            const qsizetype n = qMin(source.text.size() - offset, to - position);
            if (keep)
                appendRun(out, source.text.sliced(offset, n), source.format);
            before = source.format;
            paragraphStart = source.text[offset + n - 1] == u'\n';
            offset += n;
            position += n;
            while (run < runs.size() && offset == runs[run].text.size()) {
                ++run;
                offset = 0;
            }
        }
    };
    for (const RunEdit& edit : edits) {
        advance(edit.at, true);
        const bool atText = run < runs.size() && runs[run].text[offset] != u'\n';
        const bool takesNext = edit.removed == 0 && (!before || (paragraphStart && atText));
        advance(edit.at + edit.removed, false);
        appendRun(out, edit.text,
                  takesNext ? (run < runs.size() ? runs[run].format : CharFormat()) : *before);
    }
    advance(std::numeric_limits<qsizetype>::max(), true);
    return out;
}

} // namespace

void RichTextBox::insertEach(const QList<int>& positions, const QList<QStringView>& texts,
                             const QString& fontName, double points, int bgr,
                             const std::function<bool(qsizetype)>& proceed) {
    QTextDocument* doc = document();
    const qsizetype count = qMin(positions.size(), texts.size());
    const std::vector<InsertionPoint> at = insertionPoints(*doc, positions, count);
    const QList<QTextFormat> formats = doc->allFormats();
    const auto styled = [&](QTextCharFormat format) {
        format.clearProperty(QTextFormat::ObjectIndex);
        format.setFontFamilies({fontName});
        format.setFontPointSize(points);
        format.setForeground(bgrToQColor(bgr));
        return format;
    };
    // One prebuilt format for each format the insertions follow.
    QHash<int, QTextCharFormat> styledByIndex;
    QTextCursor writer(doc);
    int caret = -1;
    for (qsizetype k = count - 1; k >= 0; --k) {
        if (!proceed(k))
            break;
        const InsertionPoint& point = at[static_cast<size_t>(k)];
        writer.setPosition(point.position);
        QTextCharFormat format;
        if (point.formatIndex < 0 || point.formatIndex >= formats.size()) {
            format = styled(writer.charFormat());
        } else {
            auto it = styledByIndex.find(point.formatIndex);
            if (it == styledByIndex.end())
                it = styledByIndex.insert(point.formatIndex,
                                          styled(formats[point.formatIndex].toCharFormat()));
            format = *it;
        }
        // The cursor copies the characters into the document; the text itself is borrowed.
        writer.insertText(normaliseBreaks(QString::fromRawData(texts[k].data(), texts[k].size())), format);
        caret = writer.position();
    }
    if (caret >= 0) {
        cursor.setPosition(caret);
        moved();
    }
}

void RichTextBox::replaceEach(const QList<int>& starts, const QList<int>& lengths, const QStringList& texts) {
    const qsizetype count = std::min({starts.size(), lengths.size(), texts.size()});
    if (count == 0)
        return;
    QList<int> bounds;
    bounds.reserve(2 * count);
    for (qsizetype k = 0; k < count; ++k)
        bounds << starts[k] << starts[k] + qMax(0, lengths[k]);
    const std::vector<qsizetype> at = documentPositions(
        *document(), std::span<const int>(bounds.constData(), static_cast<size_t>(bounds.size())));
    std::vector<RunEdit> edits;
    edits.reserve(static_cast<size_t>(count));
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype from = at[static_cast<size_t>(2 * k)];
        edits.push_back({from, at[static_cast<size_t>(2 * k + 1)] - from, normaliseBreaks(texts[k])});
    }
    // The caret stays after the first replacement, where replacing from the end leaves it.
    const auto caret = static_cast<int>(edits.front().at + edits.front().text.size());
    const FormattedText runs = withEdits(DocumentRuns::read(*document()), edits);
    edits.clear();
    replaceContent(runs);
    cursor.setPosition(caret);
    moved();
}

void RichTextBox::beginEditBlock() {
    // Without a page size the layout ignores the edits; setting it back at the end lays the document out
    // once, lazily, instead of synchronously over the whole edited range.
    if (editBlockDepth == 0) {
        pageSizeBeforeBlock = document()->pageSize();
        document()->setPageSize(QSizeF());
    }
    cursor.beginEditBlock();
    ++editBlockDepth;
}

void RichTextBox::endEditBlock() {
    if (editBlockDepth == 0)
        return;
    --editBlockDepth;
    cursor.endEditBlock();
    if (editBlockDepth > 0)
        return;
    // The placeholder's width is negative (its height the editor's own); a size set during the block
    // stands.
    if (document()->pageSize().width() < 0)
        document()->setPageSize(pageSizeBeforeBlock);
    if (viewSyncPending)
        QMetaObject::invokeMethod(
            this, [this] { syncView(); }, Qt::QueuedConnection);
    scheduleHeightCheck();
}

bool RichTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int button = mouse->button() == Qt::LeftButton    ? 1
                               : mouse->button() == Qt::RightButton ? 2
                                                                    : 4;
            const int shift = (mouse->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                              (mouse->modifiers() & Qt::ControlModifier ? 2 : 0) |
                              (mouse->modifiers() & Qt::AltModifier ? 4 : 0);
            emit mouseUp(button, shift, int(mouse->position().x()) * kTwipsPerPixel,
                         int(mouse->position().y()) * kTwipsPerPixel);
        } else if (event->type() == QEvent::MouseButtonPress) {
            emit clicked();
        }
    }
    return QWidget::eventFilter(watched, event);
}
