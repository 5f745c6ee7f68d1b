/*
 * Renames a font in the main document's RTF font table, leaving the text and its encoding as they
 * are. The two underlined labels open a font dialog through eventFilter and hold the chosen source
 * and target names, with kNone meaning none yet. Command1 checks the choice, hides the document
 * and the labels, and calls replaceFont. replaceFont saves the document to a temporary RTF file,
 * rewrites matching font-table names through renameFont and loads the file back. Form_Load, run at
 * construction, deletes leftover tmp files from the write folder.
 */
#include "tools/text/Frmpiliangzhuanhuan.h"

#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/core/Vb.h"
#include "platform/services/MessageBox.h"
#include "platform/services/MessageTitles.h"
#include "platform/widgets/Named.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// Both the labels' initial text and the marker Command1 compares against to tell that no font was
// chosen.
const QString kNone = QStringLiteral("点我选择");

} // namespace

Frmpiliangzhuanhuan::Frmpiliangzhuanhuan(MessageBox& messageBox, CommonDialog& dialogs, RichTextBox& document,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      Label1(
          named(new QLabel(
                    QStringLiteral(
                        "    将文档当前使用的某种音标字体替换为另一种音标字体。当然不只是局限于替换音标字体。"
                        "本功能模块只改变文档中的字体标记，不改变文档不同字体对应编码，因此如果字体编码不同，"
                        "更改字体后可能显示文件的内容有变化。务请操作前做好备份。"),
                    this),
                u"Label1")),
      Label2(named(new QLabel(QStringLiteral("将字体：                              转换为："), this),
                   u"Label2")),
      Label3(named(new QLabel(kNone, this), u"Label3")), Label4(named(new QLabel(kNone, this), u"Label4")),
      Command1(named(new QPushButton(QStringLiteral("转换(&C)"), this), u"Command1")),
      Frame1(named(new QGroupBox(this), u"Frame1")), messageBox(messageBox), dialogs(dialogs),
      document(document) {
    setObjectName(QStringLiteral("Frmpiliangzhuanhuan"));
    setWindowTitle(QStringLiteral("字体转换"));
    setFixedSize(440, 220);
    Frame1->setGeometry(10, 6, 420, 150);
    Label1->setWordWrap(true);
    Label1->setGeometry(10, 20, 400, 72);
    Label1->setParent(Frame1);
    Label2->setGeometry(20, 110, 400, 24);
    Label2->setParent(Frame1);
    for (QLabel* label : {Label3, Label4}) {
        label->setParent(Frame1);
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        // Clicks on these two labels are caught in eventFilter.
        label->installEventFilter(this);
    }
    Label3->setGeometry(80, 110, 140, 24);
    Label4->setGeometry(290, 110, 120, 24);
    Command1->setGeometry(330, 170, 100, 34);
    connect(Command1, &QPushButton::clicked, this, &Frmpiliangzhuanhuan::Command1_Click);
    Form_Load();
}

void Frmpiliangzhuanhuan::Form_Load() {
    // Every file matching tmp* in the write folder is removed; a file that cannot be removed is
    // left without notice.
    QDir folder(ProgramFolder::writeFolder());
    for (const QString& name : folder.entryList({QStringLiteral("tmp*")}, QDir::Files))
        (void)folder.remove(name);
}

// Only a left-button release on Label3 or Label4 is taken and consumed; everything else goes to
// the base filter.
bool Frmpiliangzhuanhuan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == Label3 || watched == Label4)) {
        if (watched == Label3)
            Label3_Click();
        else
            Label4_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// An empty name leaves the label unchanged; a leading '@' is stripped before the name is shown.
void Frmpiliangzhuanhuan::chooseFont(QLabel* label, const QString& title) {
    // A cancelled dialog leaves the name it last held, which is taken as the choice.
    (void)dialogs.showFont(title, Dlg1);
    QString name = Dlg1.name;
    if (name.isEmpty())
        return;
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    label->setText(name);
}

void Frmpiliangzhuanhuan::Label3_Click() {
    // Clearing first makes a cancelled source dialog give an empty name, so Label3 keeps its text.
    Dlg1.name.clear();
    chooseFont(Label3, QStringLiteral("请选择要转换的字体："));
}

void Frmpiliangzhuanhuan::Label4_Click() {
    chooseFont(Label4, QStringLiteral("要转换为哪种字体?"));
}

// Each byte of the ANSI encoding becomes an RTF \'hh escape in lower-case hex, so a character
// encoded as two bytes gives two escapes.
QString Frmpiliangzhuanhuan::gethexcode(const QString& text) {
    const QByteArray hex = Ansi::encode(text).toHex();
    QString out;
    for (qsizetype i = 0; i < hex.size(); i += 2)
        out += QStringLiteral("\\'") + QString::fromLatin1(hex.mid(i, 2));
    return out;
}

// Turns a font name into the form it takes in the RTF font table, so renameFont can compare it
// with the saved text.
QString Frmpiliangzhuanhuan::getcode1(const QString& name) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is taken as one character so it is encoded whole, not as two halves.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString c = name.mid(i, length);
        i += length - 1;
        // The characters that would end or break the table entry are escaped as the RTF writer does.
        const bool special = c == u"{" || c == u"}" || c == u"\\" || c == u";";
        // Characters that take more than one ANSI byte are escaped; single-byte ones stay literal.
        out += special || Ansi::encode(c).size() > 1 ? gethexcode(c) : c;
    }
    return Vb::trim(out);
}

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Past the control words that open a font-table entry ("\\f0\\fnil\\fcharset134 "): where its name starts.
qsizetype nameStart(QStringView rtf, qsizetype p) {
    // Each round passes one control word: a backslash, letters, an optional '-' and digits, and
    // one optional blank. A backslash followed by a non-letter ends the run.
    while (p + 1 < rtf.size() && rtf[p] == u'\\' && isAsciiLetter(rtf[p + 1])) {
        ++p;
        while (p < rtf.size() && isAsciiLetter(rtf[p]))
            ++p;
        if (p < rtf.size() && rtf[p] == u'-')
            ++p;
        while (p < rtf.size() && rtf[p].isDigit())
            ++p;
        if (p < rtf.size() && rtf[p] == u' ')
            ++p;
    }
    return p;
}

} // namespace

bool Frmpiliangzhuanhuan::renameFont(QString& rtf, const QString& from, const QString& to) {
    // The font table stands before the colour table; without one, all but the last character.
    const qsizetype colorTable = rtf.indexOf(u"\\colortbl");
    const QStringView head = QStringView(rtf).left(colorTable < 0 ? rtf.size() - 1 : colorTable);
    const QString tableKey = QStringLiteral("{\\fonttbl");
    // With no font table before the colour table, there is nothing to rename.
    const qsizetype table = head.indexOf(tableKey);
    if (table < 0)
        return false;
    // Each entry "{...name;}" in turn; only a whole name equal to `from` is renamed.
    std::vector<qsizetype> names;
    qsizetype p = table + tableKey.size();
    while (true) {
        // Blanks and line breaks between entries are skipped; the first character that is not '{',
        // such as the table's closing brace, ends the walk.
        while (p < head.size() && (head[p] == u'\r' || head[p] == u'\n' || head[p] == u' '))
            ++p;
        if (p >= head.size() || head[p] != u'{')
            break;
        const qsizetype start = nameStart(head, p + 1);
        // An entry without ";}" inside the searched head stops the walk, keeping the matches found
        // before it.
        const qsizetype end = head.indexOf(u";}", start);
        if (end < 0 || end + 2 > head.size())
            break;
        // Only a whole name matches: renaming "Arial" leaves "Arial Black" untouched.
        if (head.sliced(start, end - start) == from)
            names.push_back(start);
        p = end + 2;
    }
    // Replaced from the last match back, so the offsets of earlier matches stay valid when the new
    // name has a different length.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        rtf.replace(*it, from.size(), to);
    return !names.empty();
}

void Frmpiliangzhuanhuan::report(const QString& prompt, int style) {
    messageBox.show(prompt, style, MessageTitle::notice());
}

// Save, read, edit, write and reload, in that order; the first step that fails reports the
// temporary path and returns false.
bool Frmpiliangzhuanhuan::replaceFont(const QString& path, const QString& from, const QString& to) {
    if (!document.saveFile(path, RichTextBox::FileFormat::Rtf)) {
        report(QStringLiteral("无法写入临时文件：") + path, MsgBox::Critical);
        return false;
    }
    const std::optional<QByteArray> saved = TextFile::readBytes(path);
    if (!saved) {
        report(QStringLiteral("无法读取临时文件：") + path, MsgBox::Critical);
        return false;
    }
    QString src = Ansi::decode(*saved);
    if (renameFont(src, from, to)) {
        // The edited text is written back with a trailing CRLF, in the same ANSI encoding it was
        // read with.
        if (!TextFile::writeBytes(path, Ansi::encode(src + QStringLiteral("\r\n")))) {
            report(QStringLiteral("无法写入临时文件：") + path, MsgBox::Critical);
            return false;
        }
    } else {
        // With no match the file is left as saved, yet it is still loaded back below.
        report(QStringLiteral("文档没有使用您想替换的字体，没有转换操作发生！"), MsgBox::Information);
    }
    if (!document.loadFile(path, RichTextBox::FileFormat::Rtf)) {
        report(QStringLiteral("无法读取临时文件：") + path, MsgBox::Critical);
        return false;
    }
    return true;
}

// The checks run in order: both fonts chosen, the two different, and a document with non-blank
// text. Each failure shows a message and changes nothing.
void Frmpiliangzhuanhuan::Command1_Click() {
    const QString source = Label3->text();
    const QString target = Label4->text();
    if (source == kNone) {
        report(QStringLiteral("请选择好要转换的字体!"), MsgBox::Information);
        return;
    }
    if (target == kNone) {
        report(QStringLiteral("请选择转换后的字体!"), MsgBox::Information);
        return;
    }
    if (source == target) {
        report(QStringLiteral("您选择的是同一种字体，无需转换！"), MsgBox::Information);
        return;
    }
    if (Vb::trim(document.text()).isEmpty()) {
        report(QStringLiteral("文档区没有内容，无法检测字体情况！"), MsgBox::Critical);
        return;
    }
    setWindowTitle(QStringLiteral("字体批量转换  从：") + source + QStringLiteral("  到：") + target);
    document.setVisible(false);
    for (QWidget* w :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setVisible(false);
    Command1->setEnabled(false);
    Frame1->setTitle(QStringLiteral("转换中，可能要几分钟，依文档大小而定。请耐心等待……"));

    (void)replaceFont(ProgramFolder::writePath(QStringLiteral("tmp001.rtf")), getcode1(source),
                      getcode1(target));

    // Restored whatever replaceFont returned, since it has already reported its own failures.
    document.setVisible(true);
    for (QWidget* w :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setVisible(true);
    Frame1->setTitle(QString());
    Command1->setEnabled(true);
}
