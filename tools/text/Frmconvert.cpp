/*
 * Converts the phonetic transcriptions found between two delimiters in the main document with one
 * of three Module1 rules, then lists each changed segment old beside new. The constructor lays out
 * the window and runs Form_Load, which picks the delimiter option from Module1::bracketMode, and
 * each run button calls convert with its rule. convert scans the document's text and collects the
 * changed segments in List1, List2 and List3. It then rewrites them in the document in one edit
 * block, writes the coloured report to Rich1 and restores the controls it disabled for the run.
 */
#include "tools/text/Frmconvert.h"

#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"
#include "platform/services/MessageBox.h"
#include "platform/services/MessageTitles.h"
#include "platform/widgets/Named.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {
const QString kFrameCaption = QStringLiteral("告诉软件如何识别音标");
constexpr int kWindow = 20; // the closing mark is looked for this many characters after the opening one
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;

} // namespace

Frmconvert::Frmconvert(MessageBox& messageBox, YieldSource& yields, RichTextBox& document, QWidget* parent)
    : QDialog(parent), Frame1(named(new QGroupBox(kFrameCaption, this), u"Frame1")),
      Option1(named(new QRadioButton(QStringLiteral("音标是以//包围的"), Frame1), u"Option1")),
      Option2(named(new QRadioButton(QStringLiteral("音标是以[]包围的"), Frame1), u"Option2")),
      Command1(named(new QPushButton(QStringLiteral("十三版->十五版"), this), u"Command1")),
      Command2(named(new QPushButton(QStringLiteral("十五版->十三版"), this), u"Command2")),
      Command3(named(new QPushButton(QStringLiteral("十三版—>K.K."), this), u"Command3")),
      Rich1(named(new RichTextBox(this), u"Rich1")), messageBox(messageBox), yields(yields),
      document(document) {
    setObjectName(QStringLiteral("Frmconvert"));
    setWindowTitle(QStringLiteral("音标转换器"));
    setFixedWidth(480);
    resize(480, 120); // the report shows below once a run has made the window taller
    Frame1->setGeometry(10, 8, 460, 56);
    Option1->setGeometry(16, 24, 200, 24);
    Option2->setGeometry(240, 24, 200, 24);
    // The default; Form_Load moves the check to Option2 only when the bracket mode is "[".
    Option1->setChecked(true);
    Command1->setGeometry(10, 76, 145, 32);
    Command2->setGeometry(167, 76, 145, 32);
    Command3->setGeometry(324, 76, 146, 32);
    Rich1->setGeometry(10, 120, 460, 272);
    Rich1->setBaseFont(QStringLiteral("Fonvella"), 16);
    Rich1->layOutUnshaped();
    Rich1->wrapInLinearTime();
    // A scroll bar that came with a long report would narrow the lines and lay them all out again.
    Rich1->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Rich1->document()->setUndoRedoEnabled(false); // the report is written by the runs only
    connect(Option1, &QRadioButton::clicked, this, &Frmconvert::Option1_Click);
    // Both options share one handler, which re-enables the first two run buttons but not Command3.
    connect(Option2, &QRadioButton::clicked, this, &Frmconvert::Option1_Click);
    connect(Command1, &QPushButton::clicked, this, &Frmconvert::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmconvert::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frmconvert::Command3_Click);
    Form_Load();
}

// Any bracket mode other than "/" or "[" leaves the option the constructor checked.
void Frmconvert::Form_Load() {
    if (Module1::bracketMode == u"/")
        Option1->setChecked(true);
    else if (Module1::bracketMode == u"[")
        Option2->setChecked(true);
}

void Frmconvert::Option1_Click() {
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

// The runs differ only in their rule and in the closing text of the final message.
void Frmconvert::Command1_Click() {
    convert(&Module1::ToNewNotation, Closing::Notation);
}

void Frmconvert::Command2_Click() {
    convert(&Module1::ToOldNotation, Closing::Notation);
}

void Frmconvert::Command3_Click() {
    convert(&Module1::ToAmericanNotation, Closing::American);
}

void Frmconvert::setButtonsEnabled(bool on) {
    Command1->setEnabled(on);
    Command2->setEnabled(on);
    Command3->setEnabled(on);
}

void Frmconvert::convert(QString (*rule)(const QString&), Closing closing) {
    // Cleared first so the report and the document rewrite cover only this run's segments.
    List1.clear();
    List2.clear();
    List3.clear();
    int found = 0;
    int changed = 0;
    setButtonsEnabled(false);
    Rich1->setText(QString());

    QString t = document.text();
    // With Option1 both delimiters are '/', so a pair is two slashes at most 20 characters apart.
    const QChar left = Option1->isChecked() ? u'/' : u'[';
    const QChar right = Option1->isChecked() ? u'/' : u']';
    Frame1->setEnabled(false);
    document.setVisible(false);

    EventYield events = yields.forRun();
    const auto n = int(t.size());
    for (int i = 0; i < n; ++i) {
        if (t[i] != left)
            continue;
        int j = i + 1;
        // The closing delimiter is sought from i+1 through i+20, clipped to the last index: an
        // opening at 5 in a 12-character text searches 6 to 11.
        const int last = std::min(i + kWindow, n - 1);
        while (j <= last && t[j] != right)
            ++j;
        // No closing delimiter in reach: only this opening character is skipped, and the scan
        // resumes at the next character.
        if (j > last) {
            events.yieldToEvents();
            continue;
        }
        // The delimiters are left out: "/kat/" with i at 10 and j at 14 gives the three characters
        // from 11.
        const QString segment = t.mid(i + 1, j - i - 1);
        const QString converted = rule(segment);
        // Many segments share a progress figure; setting the same title again costs a relayout.
        if (const QString progress = Vb::formatPercent(double(j + 1) / n); progress != Frame1->title())
            Frame1->setTitle(progress);
        ++found;
        if (converted != segment) {
            List1.append(segment);
            List2.append(converted);
            // i is the 0-based opening delimiter, so i+1 is the segment's 0-based start and i+2
            // its 1-based position.
            List3.push_back(i + 2);
            ++changed;
        }
        // Resuming after the closing delimiter keeps it from being read as the next opening, which
        // matters when both delimiters are '/'.
        i = j;
        events.yieldToEvents();
    }

    // The text's copy goes before the document is rebuilt.
    t.clear();
    QList<int> starts;
    QList<int> lengths;
    starts.reserve(List1.size());
    lengths.reserve(List1.size());
    for (qsizetype k = 0; k < List1.size(); ++k) {
        // Back to 0-based offsets in the unmodified text, with the old segment's length, so each
        // replacement covers exactly the segment that was found.
        starts.append(List3[std::size_t(k)] - 1);
        lengths.append(int(List1[k].size()));
    }
    document.beginEditBlock();
    document.replaceEach(starts, lengths, List2);
    document.endEditBlock();

    // Each line: the segment in blue, "----" in black, the result in red, all in the phonetic font.
    const CharFormat blue{QStringLiteral("Fonvella"), 16, kBlue};
    const CharFormat black{QStringLiteral("Fonvella"), 16, 0};
    const CharFormat red{QStringLiteral("Fonvella"), 16, kRed};
    const QString dashes = QStringLiteral("----");
    // Inside an edit block the report is laid out once its lines are gone.
    Rich1->beginEditBlock();
    {
        FormattedText report;
        report.reserve(3 * std::size_t(List1.size()));
        for (qsizetype k = 0; k < List1.size(); ++k) {
            appendRun(report, List1[k], blue);
            appendRun(report, dashes, black);
            appendRun(report, List2[k] + u'\n', red);
        }
        Rich1->replaceContent(report);
    }
    Rich1->endEditBlock();

    document.setVisible(true);
    Frame1->setTitle(kFrameCaption);
    Frame1->setEnabled(true);
    setButtonsEnabled(true);
    // Tall enough to show Rich1, which sits below the 120-pixel height set at construction.
    resize(width(), 404); // 6060 twips

    // found counts every delimited segment and changed only those the rule altered; the closing
    // text depends on which kind of run it was.
    QString prompt = QStringLiteral("音标转换完成！\r\n查找") + left + QStringLiteral("与") + right +
                     QStringLiteral("间的音标格式段：") + QString::number(found) + QStringLiteral("个。\r\n");
    if (closing == Closing::Notation)
        prompt += QStringLiteral("按新旧音标规则成功转换了：") + QString::number(changed) +
                  QStringLiteral(
                      "个\r\n此次转换根据内建规则完成，可能无法完全\r\n符合所有单词，请根据手头工具书\r\n"
                      "核对修正。如果见下表：");
    else
        prompt += QStringLiteral("按规则成功转换了：") + QString::number(changed) +
                  QStringLiteral(
                      "个\r\n此次转换根据内建规则完成，可能无法完全符合所有单词，请根据手头工具书核对修正。");
    messageBox.show(prompt, MsgBox::Information, MessageTitle::notice());
}
