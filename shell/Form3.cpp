#include "shell/Form3.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageTitles.h"
#include "shell/ToolWindowShow.h"
#include "shell/Twips.h"
#include "shell/WizardPlacement.h"
#include "shell/frmMain.h"
#include "tools/lexicon/Form2.h"
#include "tools/text/Form8.h"
#include "tools/text/Form9.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kColumns = 4;

// A window's frame size; one not yet on the screen has no frame yet and is given the borders and
// title bar of `framed`, a window that has one.
QSize outerSize(const QWidget& window, const QWidget& framed) {
    if (window.frameGeometry() != window.geometry())
        return window.frameGeometry().size();
    const QRect outer = framed.frameGeometry();
    const QRect inner = framed.geometry();
    return window.size() + outer.size() - inner.size();
}

bool isPopup(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

struct Button {
    int number;
    const char16_t* caption;
    void (Form3::*handler)();
};

const Button kButtons[] = {
    {1, u"批量标音", &Form3::Command1_Click},     {2, u"管理系统音标", &Form3::Command2_Click},
    {3, u"翻译文档", &Form3::Command3_Click},     {4, u"按音节归类单词", &Form3::Command4_Click},
    {5, u"音标转换", &Form3::Command5_Click},     {6, u"标数字", &Form3::Command6_Click},
    {7, u"长音", &Form3::Command7_Click},         {8, u"重音", &Form3::Command8_Click},
    {9, u"次重音", &Form3::Command9_Click},       {10, u"成音节", &Form3::Command10_Click},
    {11, u"词汇统计", &Form3::Command11_Click},   {12, u"设置参数", &Form3::Command12_Click},
    {13, u"13——>15", &Form3::Command13_Click},    {14, u"15——>13", &Form3::Command14_Click},
    {15, u"13——>KK", &Form3::Command15_Click},    {16, u"标年份", &Form3::Command16_Click},
    {17, u"标电话号码", &Form3::Command17_Click}, {18, u"添加音标", &Form3::Command18_Click},
    {19, u"管理自定义", &Form3::Command19_Click}, {20, u"搜字母组合读音", &Form3::Command20_Click},
};

} // namespace

Form3::Form3(Services services, frmMain& main)
    : QDialog(&main, Qt::Dialog | Qt::WindowStaysOnTopHint), Skinlb1(new QLabel(this)), Command{},
      services(services), main(main) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("功能向导（从帮助－打开向导 可打开本窗口）"));
    Skinlb1->setObjectName(QStringLiteral("Skinlb1"));
    Skinlb1->setText(QStringLiteral("从主窗口打开文档或输入内容后进行如下操作"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Skinlb1);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    layout->addLayout(grid, 1);
    for (const Button& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QStringLiteral("Command%1").arg(b.number));
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { openFrom(handler); });
        const int n = b.number - 1;
        grid->addWidget(button, n / kColumns, n % kColumns);
        Command[static_cast<std::size_t>(n)] = button;
    }
    Form_Load();
}

void Form3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each opening starts where the first one did, wherever the user left the window.
    if (!event->spontaneous())
        placeAtRightEdge();
}

float Form3::Width() const {
    return static_cast<float>(frameGeometry().width()) * Twips::kPerPixel;
}

void Form3::Form_Load() {
    loadToolWindowSkin(skin, *this);
    // Twenty buttons share a small window: the skin's wide button padding would clip the captions.
    for (QPushButton* button : Command)
        if (button)
            button->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 0px; }"));
    resize(396, 226);
    placeAtRightEdge();
}

void Form3::placeAtRightEdge() {
    const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Left of the side panel's width at the screen's edge, as over a main window that fills the
    // screen; left of the side panel itself where the main window stands otherwise.
    int right = area.right() + 1 - qRound(main.Frame3.Width() / Twips::kPerPixel);
    if (main.Frame3.Visible() && main.Label1->text() == u"<<")
        right = std::min(right, main.Frame3->mapToGlobal(QPoint(0, 0)).x());
    // The editor's top and the toolbar's height, counted from the main window's client area rather than
    // the screen: the wizard stays below the main window's title bar, menus and toolbar wherever that
    // window is.
    const int top = main.centralWidget()->mapToGlobal(QPoint(0, 0)).y() +
                    qRound((main.Rich1.Top() + main.tbToolBar.Height()) / Twips::kPerPixel);
    move(WizardPlacement::wizard(area, outerSize(*this, main), right, top));
}

void Form3::openFrom(void (Form3::*handler)()) {
    opening = true;
    QCoreApplication::instance()->installEventFilter(this);
    const auto done = qScopeGuard([this] {
        QCoreApplication::instance()->removeEventFilter(this);
        opening = false;
    });
    (this->*handler)();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && window->isWindow() && window != this) {
        if (event->type() == QEvent::Show && opening && !isPopup(*window))
            placeOpened(*window);
        // A window that could not go beside the wizard was kept above it while shown.
        if (event->type() == QEvent::Hide && window->windowHandle() &&
            window->windowHandle()->transientParent() == windowHandle()) {
            window->windowHandle()->setTransientParent(nullptr);
            window->removeEventFilter(this);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form3::placeOpened(QWidget& window) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const WizardPlacement::Spot spot =
        WizardPlacement::opened(screen->availableGeometry(), frameGeometry(), outerSize(window, *this));
    // A window not yet on the screen is placed by its client area; the window manager adds the frame
    // above and left of it.
    const bool framed = window.frameGeometry() != window.geometry();
    window.move(framed ? spot.topLeft : spot.topLeft + geometry().topLeft() - frameGeometry().topLeft());
    if (spot.clear || !window.windowHandle())
        return;
    // Too large to go beside the wizard: the window manager keeps a transient window above its parent.
    window.windowHandle()->setTransientParent(windowHandle());
    window.installEventFilter(this);
}

void Form3::Command1_Click() {
    services.messageBox.show(QStringLiteral("点击主窗口，按键盘上的\u3000F3"), MsgBox::Information,
                             MessageTitle::notice());
}

// Each button opens its window as the matching menu command does, unless said otherwise.

void Form3::Command2_Click() {
    // Modal here, modeless from the menu.
    Form2& window = main.entriesWindow();
    window.selectMode(window.Option7);
    ToolWindowShow::modal(window);
}

void Form3::Command3_Click() {
    main.mnutrans_Click();
}

// Modal here, modeless from the menus; the finder button is made visible before the show.
void Form3::showFinder(QPushButton* Form9::*button) {
    Form9& window = main.statisticsWindow();
    window.showRunButton(window.*button);
    ToolWindowShow::modal(window);
}
void Form3::Command4_Click() {
    showFinder(&Form9::Command3);
}
void Form3::Command7_Click() {
    showFinder(&Form9::Command2);
}
void Form3::Command8_Click() {
    showFinder(&Form9::Command1);
}
void Form3::Command9_Click() {
    showFinder(&Form9::Command5);
}
void Form3::Command10_Click() {
    showFinder(&Form9::Command6);
}

void Form3::Command11_Click() {
    if (main.Rich1->text().isEmpty()) {
        services.messageBox.show(QStringLiteral("文档界面还没有内容，有内容后再统计"), MsgBox::Information,
                                 MessageTitle::notice());
        return;
    }
    Form8 window(services.messageBox, services.dialogs, services.yields, *main.Rich1);
    window.exec();
}

// The converter chooses its direction itself; the buttons only open it.
void Form3::Command5_Click() {
    main.mnuconvert_Click();
}
void Form3::Command13_Click() {
    main.mnuconvert_Click();
}
void Form3::Command14_Click() {
    main.mnuconvert_Click();
}
void Form3::Command15_Click() {
    main.mnuconvert_Click();
}

void Form3::Command6_Click() {
    main.mnushuzi_Click();
}
void Form3::Command16_Click() {
    main.mnuyear_Click();
}
void Form3::Command17_Click() {
    main.mnutele_Click();
}

void Form3::Command12_Click() {
    main.openForm1();
}

void Form3::Command18_Click() {
    main.mnuguanli_Click();
}
void Form3::Command19_Click() {
    main.mnuguanli2_Click();
}

void Form3::Command20_Click() {
    main.mnutoolword_Click();
}
