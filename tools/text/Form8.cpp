/*
 * Counts the words of the main document by asking the lexicon database about each token of the
 * scanned text, directly or through a derived form. Command1_Click fills List1 with confirmed
 * tokens and List2 with the rest, both in text order, then builds the distinct confirmed tokens,
 * shows the counts in Label1 and writes a three-part report into Rich1, each part joined with the
 * separator from Text1. Command2_Click saves Rich1 as plain text.
 */
#include "tools/text/Form8.h"

#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"
#include "platform/widgets/Named.h"
#include "tools/services/SaveCommand.h"
#include "tools/text/Form9Scan.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStringListModel>
#include <QTextEdit>

namespace {

const QString kPrompt = QStringLiteral("统计结果中，单词分隔符号(不填默认为回车换行符)：");

} // namespace

Form8::Form8(MessageBox& messageBox, CommonDialog& dialogs, YieldSource& yields, const RichTextBox& document,
             QWidget* parent)
    : QDialog(parent), Command1(named(new QPushButton(QStringLiteral("开始统计"), this), u"Command1")),
      Command2(named(new QPushButton(QStringLiteral("&S导出结果"), this), u"Command2")),
      Label3(named(new QLabel(kPrompt, this), u"Label3")),
      Text1(named(new QLineEdit(QStringLiteral("，"), this), u"Text1")),
      SkinLabel1(named(new QLabel(kPrompt, this), u"SkinLabel1")), Label1(named(new QLabel(this), u"Label1")),
      Label11(named(new QLabel(this), u"Label11")), List1Box(named(new QListView(this), u"List1")),
      List1Items(new QStringListModel(this)), Rich1(named(new RichTextBox(this), u"Rich1")),
      messageBox(messageBox), dialogs(dialogs), yields(yields), document(document) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("词汇统计( 查证音标来验证单词)"));
    setFixedSize(560, 400);
    SkinLabel1->setGeometry(12, 10, 330, 24);
    Label3->setGeometry(12, 10, 330, 24);
    Text1->setGeometry(344, 10, 60, 24);
    Command1->setGeometry(412, 8, 136, 28);
    Command2->setGeometry(412, 40, 136, 28);
    Command2->hide();
    Label1->setGeometry(12, 40, 396, 28);
    Label1->setWordWrap(true);
    Label11->setGeometry(12, 72, 536, 2);
    Label11->setFrameShape(QFrame::HLine);
    Rich1->setGeometry(12, 78, 420, 310);
    List1Box->setGeometry(440, 78, 108, 310);
    List1Box->setModel(List1Items);
    List1Box->setUniformItemSizes(true);
    List1Box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1Box->hide();
    Rich1->setBaseFont(QStringLiteral("宋体"), 11);
    Rich1->layOutUnshaped();
    // The unverified tokens are mostly punctuation, which offers no line break between its marks.
    Rich1->wrapInLinearTime();
    // A scroll bar that came with a long report would narrow the lines and lay them all out again.
    Rich1->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form8::Command2_Click);
    Form_Load();
}

void Form8::Form_Load() {
    loadToolWindowSkin(skin, *this);
}

void Form8::Command1_Click() {
    // Cleared first so each run holds only its own tokens; List1Box is later filled from List1.
    List1.clear();
    List2.clear();
    // Disabled for the run because the scan yields to events, where a second click would otherwise
    // start a nested run over the same lists.
    Command1->setEnabled(false);
    Label3->hide();
    Text1->hide();
    // A lone LF breaks the line as CR LF would, and a report without CR goes into the box without a copy.
    const QString separator = Text1->text().isEmpty() ? QStringLiteral("\n") : Text1->text();
    QString scanned = ContinuingScan::scannedText(document.text());
    ButtonCaption caption(*Command1);
    ProgressReporter progress(caption);
    EventYield events = yields.forRun();
    // Each token costs database queries; a text repeats its words and the lexicon stays as it is.
    QHash<QString, bool> verified;
    // Held until the function returns, so it spans every database query the scan makes.
    const Module1::DbLookupRun lookups;
    ContinuingScan::scan(
        scanned,
        [&](const QString& token, qsizetype j) {
            // Each distinct token is queried once: its first sight asks WordExistsDb, then
            // DeriveWordDb, and stores whether either gave non-blank text; its repeats reuse that
            // answer.
            auto known = verified.constFind(token);
            if (known == verified.constEnd()) {
                QString r = Module1::WordExistsDb(token);
                if (r.isEmpty())
                    r = Module1::DeriveWordDb(token);
                known = verified.insert(token, !Vb::trim(r).isEmpty());
            }
            // Progress is reported only on confirmed tokens, as j over the scanned text's length;
            // e.g. j 500 of 2000 shows a quarter.
            if (*known) {
                progress.report(QStringLiteral("计算中..."),
                                static_cast<double>(j) / static_cast<double>(scanned.size()));
                List1.append(known.key()); // the hash's copy, shared by the word's repeats
            } else {
                List2.append(known.key());
            }
        },
        [&] { events.yieldToEvents(); });
    // The scanned text is no longer needed; clearing it releases its memory before the report is
    // built.
    scanned.clear();
    progress.finish();

    // Keeps the first occurrence of each confirmed token in text order, e.g. a, b, a, c gives a,
    // b, c; the loop yields on each token since List1 can be long.
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& token : std::as_const(List1)) {
        if (!seen.contains(token)) {
            seen.insert(token);
            distinct.append(token);
        }
        events.yieldToEvents();
    }
    const QString c1 = QString::number(List1.size());
    const QString c2 = QString::number(List2.size());
    const QString d = QString::number(distinct.size());
    Label1->setText(QStringLiteral("全部单词（项数）：") + c1 + QStringLiteral("；不重复单词：") + d +
                    QStringLiteral("\u3000未获音标验证的：") + c2);
    // The report is written in place: copies of the joined lists would take several times its memory.
    const QString crlf = QStringLiteral("\n");
    // Three sections in order: all confirmed tokens, the distinct ones, the unconfirmed ones, each
    // heading carrying its count.
    QString report = QStringLiteral("全部单词（项数）：") + c1 + crlf;
    appendJoined(report, List1, separator, events);
    report += crlf + QStringLiteral("不重复单词：") + d + crlf;
    appendJoined(report, distinct, separator, events);
    report += crlf + QStringLiteral("未获音标验证：") + c2 + crlf;
    appendJoined(report, List2, separator, events);
    Rich1->setSelText(report);
    Command1->setText(QStringLiteral("统计完成"));
    Command1->setEnabled(true);
    Command2->setVisible(true);
    Label1->setVisible(true);
    // The list view shows every confirmed token with its repeats, not the distinct ones.
    List1Items->setStringList(List1);
    List1Box->setVisible(true);
}

// One format only, so every filter choice writes plain text.
void Form8::Command2_Click() {
    (void)runSaveCommand(
        messageBox, dialogs, dlg1,
        {QStringLiteral("保存文件"), QStringLiteral("文本文件|*.txt"), {RichTextBox::FileFormat::Text}},
        *Rich1);
}
