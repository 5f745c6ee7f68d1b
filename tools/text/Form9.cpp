/*
 * Finds words of the main document by their transcription. The four find commands share one scan
 * through find: each token's transcription comes from the word list, directly or derived, a
 * per-command counter turns it into a hit count, and the token goes into lists[1] and the output
 * once per hit. Command3_Click instead sorts tokens by syllable count taken from the database into
 * lists 1 to 5, with tokens lacking a transcription in lists[0] and List0. Both paths yield to
 * events while scanning and refuse a second run through isRunning; Command4_Click saves Rich1.
 */
#include "tools/text/Form9.h"

#include "annotation/Recognition.h"
#include "annotation/WordScanner.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"
#include "platform/widgets/Named.h"
#include "tools/services/SaveCommand.h"
#include "tools/text/Form9Scan.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kCounting = QStringLiteral("计算中...");
// Words of five or more syllables share the last class; e.g. seven syllables counts as five.
constexpr int kMaxClass = 5;

// The five run buttons share one place and start hidden; showRunButton shows one and raises it
// above the others.
QPushButton* runButton(QWidget* parent, const char16_t* caption, const char16_t* name) {
    auto* button = named(new QPushButton(QString::fromUtf16(caption), parent), name);
    // 120, 540, 3795 and 555 twips: all five in one place.
    button->setGeometry(8, 36, 253, 37);
    button->hide();
    return button;
}

// A blank transcription never counts; otherwise the mark is looked for in the transcription as
// ToOldNotation gives it, not as the word list stores it.
bool hasStress(const QString& p, QChar mark) {
    return !Vb::trim(p).isEmpty() && Module1::ToOldNotation(p).contains(mark);
}

// Every syllabic m, n or l lists the word once more; a short transcription has none.
int syllabicHits(const QString& p) {
    if (p.size() <= 3)
        return 0;
    int hits = 0;
    // Sums what SyllabicConsonantAt returns at every index of the transcription.
    for (qsizetype k = 0; k < p.size(); ++k)
        hits += Module1::SyllabicConsonantAt(p, k);
    return hits;
}

// The classification's scan: the whole-text scanner without a stop test.
struct ClassHooks {
    const QString& text;
    ProgressReporter& reporter;
    EventYield& events;
    std::function<void(const QString&)> token;

    // Always true, so the classification runs to the end of the text; no stop flag applies.
    bool running() const { return true; }
    void progress(qsizetype i, qsizetype n) {
        reporter.report(kCounting, static_cast<double>(i) / static_cast<double>(n));
    }
    void yield() { events.yieldToEvents(); }
    void nonLetter(qsizetype) {}
    // i is the 1-based start of the word and j its 1-based end, one past the last character; e.g.
    // i 3 and j 7 take mid(2, 4), four characters, trimmed and lowercased before the callback.
    void word(qsizetype i, qsizetype j) { token(Vb::trim(text.mid(i - 1, j - i)).toLower()); }
};

const ScanVariant& classScan() {
    using enum LexiconSource;
    static const ScanVariant v{20,    true,  true,     {Database, DeriveDatabase, WordList, DeriveWordList},
                               false, false, kCounting};
    return v;
}

} // namespace

Form9::Form9(MessageBox& messageBox, CommonDialog& dialogs, YieldSource& yields, const RichTextBox& document,
             const WordList& words, QWidget* parent)
    : QDialog(parent), Command1(runButton(this, u"找有重音的单词&S", u"Command1")),
      Command2(runButton(this, u"找有长音的单词&L", u"Command2")),
      Command5(runButton(this, u"有次重音的单词", u"Command5")),
      Command6(runButton(this, u"找有成音节的单词", u"Command6")),
      Command3(runButton(this, u"按音节数分&C", u"Command3")),
      Command4(named(new QPushButton(QStringLiteral("导出结果&D"), this), u"Command4")),
      Text1(named(new QLineEdit(QStringLiteral(","), this), u"Text1")),
      SkinLabel1(
          named(new QLabel(QStringLiteral("统计结果导出时，单词分隔符号(不填默认为回车换行符)："), this),
                u"SkinLabel1")),
      Label1(named(
          new QLabel(QStringLiteral("(如需对文档中不重复的单词进行上面的音标方面的统计，请先运行词汇统计，"
                                    "得到不重复词汇后保存，再打开到程序主界面，再运行本功能)"),
                     this),
          u"Label1")),
      Labeltishi(named(new QLabel(this), u"Labeltishi")), List0(named(new QListWidget(this), u"List0")),
      Rich1(named(new RichTextBox(this), u"Rich1")), messageBox(messageBox), dialogs(dialogs), yields(yields),
      document(document), words(words) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("音标统计"));
    setFixedSize(560, 420);
    SkinLabel1->setGeometry(8, 8, 380, 24);
    Text1->setGeometry(390, 8, 60, 24);
    Command4->setGeometry(270, 36, 120, 37);
    Command4->setEnabled(false);
    Label1->setGeometry(8, 78, 544, 44);
    Label1->setWordWrap(true);
    Labeltishi->setGeometry(8, 124, 544, 18);
    Rich1->setGeometry(8, 146, 420, 266);
    Rich1->setBaseFont(QStringLiteral("宋体"), 11);
    Rich1->layOutUnshaped();
    // The hits stand in one paragraph, which the standard layout wraps in time growing with the square
    // of its length.
    Rich1->wrapInLinearTime();
    // A scroll bar that came with a long report would narrow the lines and lay them all out again.
    Rich1->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stays hidden until a classification leaves tokens without a transcription.
    List0->setGeometry(436, 146, 116, 266);
    List0->hide();
    connect(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &Form9::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form9::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form9::Command4_Click);
    Form_Load();
}

void Form9::Form_Load() {
    loadToolWindowSkin(skin, *this);
}

void Form9::showRunButton(QPushButton* button) {
    button->setVisible(true);
    button->raise();
}

// A lone LF breaks the line as CR LF would, and a report without CR goes into the box without a copy.
QString Form9::separator() const {
    return Text1->text().isEmpty() ? QStringLiteral("\n") : Text1->text();
}

// A token hits at most once here, and with progressEveryToken false progress is reported only on
// hits.
void Form9::Command1_Click() {
    find(
        Command1, QStringLiteral("找有重音的单词:"), QStringLiteral("找有重音的单词&S"),
        [](const QString& p) { return int(hasStress(p, u'5')); }, false);
}

// The long mark ':' is tested on the transcription as the word list gives it, with no conversion
// to the old notation.
void Form9::Command2_Click() {
    find(
        Command2, QStringLiteral("找有长音的单词:"), QStringLiteral("找有长音的单词&L"),
        [](const QString& p) { return int(!Vb::trim(p).isEmpty() && p.contains(u':')); }, false);
}

void Form9::Command5_Click() {
    find(
        Command5, QStringLiteral("找有次重音的单词:"), QStringLiteral("有次重音的单词"),
        [](const QString& p) { return int(hasStress(p, u'7')); }, false);
}

// The one search that reports progress on every token rather than only on hits.
void Form9::Command6_Click() {
    find(Command6, QStringLiteral("找有成音节的单词:"), QStringLiteral("找有成音节的单词"), syllabicHits,
         true);
}

void Form9::find(QPushButton* button, const QString& heading, const QString& endCaption,
                 const std::function<int(const QString&)>& hits, bool progressEveryToken) {
    // The runs share the result box and lists: one at a time.
    if (isRunning)
        return;
    // lists[1] doubles as the result list of the find commands, so a find run replaces Command3's
    // one-syllable class.
    isRunning = true;
    QStringList& found = lists[1];
    found.clear();
    // Emptied first; the heading then goes in at the cursor and the output after it.
    Rich1->setText(QString());
    const QString sep = separator();
    // The find commands use ContinuingScan's text and tokens, while Command3_Click uses
    // Recognition's text and WordScanner.
    QString scanned = ContinuingScan::scannedText(document.text());
    button->setEnabled(false);
    Labeltishi->hide();
    Text1->hide();
    Rich1->setSelText(heading);
    ButtonCaption caption(*button);
    ProgressReporter progress(caption);
    EventYield events = yields.forRun();
    QHash<QString, int> known; // hits per token; the word list does not change during the run
    QString output;
    ContinuingScan::scan(
        scanned,
        [&](const QString& token, qsizetype j) {
            // Position over text length; e.g. a token ending at 250 in a 1000-character text gives
            // 0.25.
            const double ratio = static_cast<double>(j) / static_cast<double>(scanned.size());
            if (progressEveryToken)
                progress.report(kCounting, ratio);
            auto count = known.constFind(token);
            if (count == known.constEnd()) {
                QString p = Module1::LookupPhoneticFast(words, token);
                if (p.isEmpty())
                    p = Module1::DerivePhoneticFast(words, token);
                // A token missing from the word list gets its derived transcription; an empty
                // result still goes through hits, and each of the four counters gives 0 for it.
                count = known.insert(token, hits(p));
            }
            // A token with hit count n goes n times into both output and found; e.g. two syllabic
            // hits list it twice.
            for (int k = 0; k < *count; ++k) {
                if (!progressEveryToken)
                    progress.report(kCounting, ratio);
                // The hash's copy of the token: a word's repeats share it.
                output += count.key();
                // The separator follows every entry, the last one included.
                output += sep;
                found.append(count.key());
            }
        },
        [&] { events.yieldToEvents(); });
    scanned.clear();
    progress.finish();
    Rich1->setSelText(output);
    button->setText(endCaption);
    button->setEnabled(true);
    // The count is of hits, so repeats and multiple hits of one word each add to it.
    Label1->setText(QStringLiteral("完成，找到：") + QString::number(found.size()) + QStringLiteral(" 项"));
    // Export becomes possible once any run has finished; it starts disabled.
    Command4->setEnabled(true);
    Command4->setFocus();
    isRunning = false;
}

void Form9::Command3_Click() {
    if (isRunning)
        return;
    isRunning = true;
    // Every class is refilled, including lists[1], which a find run may have used.
    for (QStringList& list : lists)
        list.clear();
    List0->clear();
    const QString sep = separator();
    // Recognition's scanned text feeds WordScanner, whose word callbacks take positions in it.
    QString scanned = Recognition::scannedText(document.text());
    Command3->setEnabled(false);
    Labeltishi->hide();
    Text1->hide();
    Rich1->setSelFontName(QStringLiteral("宋体"));
    ButtonCaption caption(*Command3);
    ProgressReporter progress(caption);
    EventYield events = yields.forRun();
    QHash<QString, int> classOf; // 0: no transcription; -1: counted nowhere
    ClassHooks hooks{
        scanned, progress, events, [&](const QString& token) {
            auto known = classOf.constFind(token);
            if (known == classOf.constEnd()) {
                QString p = Module1::LookupPhoneticDb(token);
                if (p.isEmpty())
                    p = Module1::DerivePhoneticDb(token);
                const int n = p.isEmpty() ? 0 : Module1::CountSyllables(p);
                // Class 0 when no transcription was found, -1 when one was found but
                // CountSyllables gives no syllable, else the count capped at kMaxClass; e.g. 3
                // gives 3, 8 gives 5, 0 gives -1.
                known = classOf.insert(token, p.isEmpty() ? 0 : n <= 0 ? -1 : std::min(n, kMaxClass));
            }
            // Tokens of class -1 go into no list and so into no count.
            if (*known >= 0)
                lists[static_cast<std::size_t>(*known)].append(known.key()); // shared by the repeats
        }};
    WordScanner::scan(scanned, classScan(), hooks);
    scanned.clear();
    progress.finish();
    // Shows the tokens without a transcription, repeats included.
    List0->addItems(lists[0]);

    std::array<QString, 6> counts;
    for (std::size_t k = 0; k < lists.size(); ++k)
        counts[k] = QString::number(lists[k].size());
    QString summary;
    for (int k = 1; k <= kMaxClass; ++k)
        summary += QStringLiteral("音节数为%1的单词有：").arg(k) + counts[static_cast<std::size_t>(k)] +
                   QStringLiteral("个;");
    Label1->setText(summary + QStringLiteral("没查到，音节数不确定的字符体有：") + counts[0] +
                    QStringLiteral("个"));

    // The side list and its label appear only when some token had no transcription.
    if (!lists[0].isEmpty()) {
        List0->setVisible(true);
        Labeltishi->setVisible(true);
    }
    // The report is written in place: copies of the joined lists would double its memory.
    const QString crlf = QStringLiteral("\n");
    QString report;
    // One section per class from one syllable to five, each heading with its count followed by the
    // joined tokens; the untranscribed tokens come last.
    for (int k = 1; k <= kMaxClass; ++k) {
        const auto c = static_cast<std::size_t>(k);
        report += QStringLiteral("音节数为%1的单词").arg(k) + counts[c] + QStringLiteral("个如下：") + crlf;
        appendJoined(report, lists[c], sep, events);
        report += crlf;
    }
    report += QStringLiteral("没查到的单词或字母组合体") + counts[0] + QStringLiteral("个如下：") + crlf;
    appendJoined(report, lists[0], sep, events);
    Rich1->setSelText(report);
    Command3->setText(QStringLiteral("按音节数分类单词&C"));
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    Command4->setFocus();
    isRunning = false;
}

// The three filters map in order to RTF, plain text and plain text, so choosing the CSV filter
// writes the box as plain text.
void Form9::Command4_Click() {
    (void)runSaveCommand(
        messageBox, dialogs, dlg1,
        {QStringLiteral("保存文件"),
         QStringLiteral("富文本(*.rtf)|*.rtf|纯文本(*.txt)|*.txt|EXCEL文件|*.csv"),
         {RichTextBox::FileFormat::Rtf, RichTextBox::FileFormat::Text, RichTextBox::FileFormat::Text}},
        *Rich1);
}
