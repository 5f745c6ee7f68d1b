/*
 * Tests the text-tool entries of the main window's menus on a started frmMain from ShellTest. For
 * each modal opener, a zero-delay timer is queued before the item is chosen, so it runs inside the
 * dialog's modal loop. There it records the dialog's title and which of the three text boxes is
 * visible, then rejects the dialog so chooseMenuItem can return. Other tests check where the items
 * stand in three menus. They also check that the batch font replacement item opens one parentless,
 * modeless window, and that tmp001.rtf is gone from the test folder afterwards.
 */
#include "tests/shell/ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>

namespace {

// Gives the object name of every action QMenu lists, in menu order, so layouts are compared by
// name and not by caption.
QStringList itemNames(const QMenu& menu) {
    QStringList names;
    for (const QAction* a : menu.actions())
        names << a->objectName();
    return names;
}

// One modal opener: the action's object name, the caption it must carry, the dialog title it must
// produce and the text box expected visible.
struct OpenerCase {
    const char* item;
    QString caption;
    QString windowTitle;
    QString visibleBox; // the text box of the mode shown; empty for the other windows
};

// gtest prints the item name for a failing case instead of the struct's raw bytes.
void PrintTo(const OpenerCase& c, std::ostream* os) {
    *os << c.item;
}

// The converter expects no text box; each of the other three expects exactly one, each a different
// box.
const OpenerCase kModalOpeners[] = {
    {"mnuconvert", QStringLiteral("音标互换(C)"), QStringLiteral("音标转换器"), {}},
    {"mnushuzi", QStringLiteral("标注数字(&S)"), QStringLiteral("标数字"), QStringLiteral("Text1")},
    {"mnuyear", QStringLiteral("标注年份(&N)"), QStringLiteral("标年份"), QStringLiteral("Text2")},
    {"mnutele", QStringLiteral("标注电话号码(&T)"), QStringLiteral("标电话号码"), QStringLiteral("Text3")},
};

class TextToolOpener : public ShellTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(TextToolOpener, ShowsTheWindowModallyInItsMode) {
    const OpenerCase& c = GetParam();
    frmMain& w = started();
    w.show();
    auto* item = w.findChild<QAction*>(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), c.caption);
    QString title;
    QStringList visibleBoxes;
    // Queued before the choice, it fires in the dialog's own event loop; rejecting the dialog ends
    // that loop and lets chooseMenuItem return.
    QTimer::singleShot(0, &w, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no modal dialog up, title stays empty and the title check below fails.
        if (!shown)
            return;
        title = shown->windowTitle();
        // All three boxes are checked, not just the expected one, so a mode that shows an extra
        // box fails too.
        for (const char* box : {"Text1", "Text2", "Text3"})
            if (auto* b = shown->findChild<QWidget*>(QString::fromLatin1(box)); b && b->isVisible())
                visibleBoxes << b->objectName();
        shown->reject();
    });
    chooseMenuItem(w, QString::fromLatin1(c.item));
    EXPECT_EQ(title, c.windowTitle);
    // An empty visibleBox means no box at all may be visible.
    EXPECT_EQ(visibleBoxes, c.visibleBox.isEmpty() ? QStringList() : QStringList{c.visibleBox});
}

// Each instance is named after its item, e.g. TextToolOpener/Items/mnuyear.
INSTANTIATE_TEST_SUITE_P(Items, TextToolOpener, ::testing::ValuesIn(kModalOpeners),
                         [](const ::testing::TestParamInfo<OpenerCase>& info) {
                             return std::string(info.param.item);
                         });

// The items must stand in fixed places: the last four of the marking menu, between two named
// neighbours in the tools menu, and the last two of the format menu.
TEST_F(ShellTest, TextToolItemsStandWhereTheMenusListThem) {
    frmMain& w = started();
    const QStringList marking = itemNames(*w.mnubiaozhu);
    ASSERT_GE(marking.size(), 4);
    EXPECT_EQ(marking.mid(marking.size() - 4),
              (QStringList{QStringLiteral("mnuline5"), QStringLiteral("mnushuzi"), QStringLiteral("mnuyear"),
                           QStringLiteral("mnutele")}));
    const QStringList tools = itemNames(*w.mnuzizhu);
    const auto convert = tools.indexOf(QStringLiteral("mnuconvert"));
    // Greater than 0 excludes both a missing item (-1) and the first place, so convert - 1 is a
    // valid index.
    ASSERT_GT(convert, 0);
    EXPECT_EQ(tools[convert - 1], QStringLiteral("mnuline3"));
    EXPECT_EQ(tools[convert + 1], QStringLiteral("mnuline2"));
    const QStringList format = itemNames(*w.mnugeshi);
    EXPECT_EQ(format.mid(format.size() - 2),
              (QStringList{QStringLiteral("mnuline6"), QStringLiteral("mnupiliangzhuanhuan")}));
}

TEST_F(ShellTest, FontReplacementOpensModelessAndOnce) {
    frmMain& w = started();
    w.show();
    // Written before the item is chosen; the check after opening requires the file to be gone.
    folder.write(QStringLiteral("tmp001.rtf"), "old");
    chooseMenuItem(w, QStringLiteral("mnupiliangzhuanhuan"));
    // Rescans the top-level widgets on each call, so each later call sees the current set.
    const auto opened = [] {
        QList<QWidget*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"Frmpiliangzhuanhuan")
                found.append(top);
        return found;
    };
    ASSERT_EQ(opened().size(), 1);
    QWidget* window = opened().first();
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("字体转换"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("tmp001.rtf"))));
    // A second choice must reuse the open window: the list must equal exactly {window}, with no
    // second copy.
    chooseMenuItem(w, QStringLiteral("mnupiliangzhuanhuan"));
    EXPECT_EQ(opened(), QList<QWidget*>{window});
}

} // namespace
