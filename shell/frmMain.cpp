/*
 * Builds the main window's controls with design geometry in twips and lays them out again, in
 * twips derived from pixels, on each resize. Start-up is split: the constructor and Form_Load set
 * up menus, bars and settings, while showEvent arranges the panels once and starts Timer3, whose
 * first tick outside a run loads the dictionary and may open the wizard. Closing always passes a
 * confirmation that also stops any run in progress. lockForRun and unlockAfterRun bracket each
 * run, restoring exactly the commands they disabled.
 */
#include "shell/frmMain.h"

#include "annotation/InterlinearLayout.h"
#include "lexicon/Module1.h"
#include "platform/core/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageTitles.h"
#include "platform/widgets/ClickableLabel.h"
#include "platform/word/WordApplication.h"
#include "shell/EditorFont.h"
#include "shell/ForeColor.h"
#include "shell/Form3.h"
#include "shell/Frmchayi.h"
#include "shell/Frmjincheng.h"
#include "shell/PhoneticFontFile.h"
#include "shell/ProductSite.h"
#include "shell/ProductTitle.h"
#include "shell/VersionCheck.h"
#include "shell/frmstep1.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/Form4.h"
#include "tools/lexicon/Form5.h"
#include "tools/text/Form6.h"
#include "tools/text/Form9.h"
#include "tools/text/Frmpiliangzhuanhuan.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {
constexpr int kToolBarPixels = 26;
constexpr int kStatusBarPixels = 22;

// The client area, created with the first control placed in it.
QWidget* centralWidgetOf(QMainWindow* window) {
    // Every control in the initializer list calls this, so the first call creates the client area
    // and client can read it afterwards.
    if (!window->centralWidget())
        window->setCentralWidget(new QWidget(window));
    return window->centralWidget();
}
} // namespace

// Placed controls get design geometry in twips, with the bar heights converted from pixels. Rich2
// is parented to the window itself, outside the client area.
frmMain::frmMain(Services services, frmstep1& startWindow, StartOptions options, QWidget* parent)
    : QMainWindow(parent), Rich1(new RichTextBox(centralWidgetOf(this)), 1140, 440, 13995, 6000),
      Rich2(new RichTextBox(this)),
      tbToolBar(new QToolBar(centralWidgetOf(this)), 0, 0, 15165, kToolBarPixels * Twips::kPerPixel),
      sbStatusBar(new QStatusBar(centralWidgetOf(this)), 0, 9600, 15165, kStatusBarPixels * Twips::kPerPixel),
      lblfile(new QLabel(centralWidgetOf(this))), Timer2(new QTimer(this)), Timer3(new QTimer(this)),
      Frame1(new QFrame(centralWidgetOf(this)), 10, 390, 15165, 825),
      Frame0(new QFrame(centralWidgetOf(this)), 10, 390, 15165, 825),
      Frame3(new QFrame(centralWidgetOf(this)), 0, 450, 1125, 8955),
      Frmadd(new QFrame(centralWidgetOf(this)), 10, 2160, 15165, 705), services(services),
      handOver(services.shell, services.messageBox, *this), startWindow(startWindow), options(options),
      client(centralWidget()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(productTitle());
    Rich1->setObjectName(QStringLiteral("Rich1"));
    Rich1->setBaseFont(EditorFont::family(), 12);
    Rich1->layOutUnshaped();
    Rich2->setObjectName(QStringLiteral("Rich2"));
    Rich2->hide();
    lblfile->setObjectName(QStringLiteral("lblfile"));
    lblfile->hide();
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, &frmMain::Timer3_Timer);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);

    updateServerFile = VersionCheck::defaultServerFile();
    setupMenus();
    setupToolbar();
    connectEditor();
    setupStatusBar();
    setupPanels();
    resize(1011, 700);
    Form_Load();
}

frmMain::~frmMain() = default;

Frmjincheng& frmMain::progressWindow() {
    // Created on first use, owned here and parented to this window.
    if (!progress)
        progress = std::make_unique<Frmjincheng>(this);
    return *progress;
}

float frmMain::Width() const {
    // frameGeometry includes the title bar and borders, so these give the outer size, converted
    // from pixels to twips.
    return static_cast<float>(frameGeometry().width()) * Twips::kPerPixel;
}

float frmMain::Height() const {
    return static_cast<float>(frameGeometry().height()) * Twips::kPerPixel;
}

void frmMain::setupStatusBar() {
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    auto* site = new ClickableLabel(QStringLiteral("访问产品网站"), sbStatusBar.get());
    site->setObjectName(QStringLiteral("sbStatusBar(1)"));
    site->setCursor(Qt::PointingHandCursor);
    connect(site, &ClickableLabel::clicked, this, [this] { sbStatusBar_PanelClick(1); });
    auto* hint = new ClickableLabel(QStringLiteral("选定单词按F2标注，按F3全文标注"), sbStatusBar.get());
    hint->setObjectName(QStringLiteral("sbStatusBar(2)"));
    connect(hint, &ClickableLabel::clicked, this, [this] { sbStatusBar_PanelClick(2); });
    sbStatusBar->addWidget(site);
    // The hint takes the stretch, so it fills the width left after the site link.
    sbStatusBar->addWidget(hint, 1);
}

void frmMain::sbStatusBar_PanelClick(int index) {
    // Opened through handOver, so the user hears when no program takes the page; clicks on panel 2
    // do nothing.
    if (index == 1)
        handOver.open(ProductSite::page(QStringLiteral("articlecenter/article.asp?id=225")));
}

void frmMain::Form_Load() {
    PhoneticFontFile::install();
    // Page B sits exactly over page A. The stop flags start cleared of any stop request, since
    // setting them false is what asks a run to stop.
    Frame0.setTop(Frame1.Top());
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    Rich1->setText(QString());
    Module1::ReadSettings();
    recent->LoadRecentFileMenu();
    setForeColor(Label21, foreColor(Label5));
    placeBars();
    // The side panel ends at the status bar; the editor's height leaves room for the toolbar,
    // status bar, top panel and a 100-twip margin.
    Frame3.setTop(sbStatusBar.Top() - Frame3.Height());
    Rich1.setHeight(Height() - tbToolBar.Height() - sbStatusBar.Height() - Frame1.Height() - 100);
}

void frmMain::Timer3_Timer() {
    // A run holds the word list; the start-up waits for the next tick.
    if (runActive)
        return;
    // Ticks during a run do not count, so the start-up happens on the first tick after it, and
    // only once even before Timer3 stops.
    ++startTicks;
    if (startTicks != 1)
        return;
    arrangePanels();
    Timer3->stop();
    Rich1->editor()->setFocus();
    Form_Resize();
    // A failed dictionary load ends the start-up before the wizard; Timer3 is already stopped, so
    // the load is not retried.
    if (!Module1::LoadDictionary(Listword, services.messageBox, services.programExit))
        return;
    if (!options.wizardAtStart)
        return;
    // Modal to this window only, so the tool windows it opens modelessly can be used.
    Form3& window = wizard();
    window.setWindowModality(Qt::WindowModal);
    window.exec();
    // Back to non-modal, so the setting does not carry over to later shows of the wizard.
    window.setWindowModality(Qt::NonModal);
}

void frmMain::arrangePanels() {
    // Called from both showEvent and the first Timer3 tick; the flag turns the second call into a
    // no-op.
    if (panelsArranged)
        return;
    panelsArranged = true;
    mnuviewzhedie_Click();
    mnuviewline_Click();
    Label1_Click();
    Frame3.setVisible(true);
    Rich1.setVisible(true);
}

void frmMain::placeBars() {
    const float clientWidth = static_cast<float>(client->width()) * Twips::kPerPixel;
    const float clientHeight = static_cast<float>(client->height()) * Twips::kPerPixel;
    tbToolBar.setWidth(clientWidth);
    sbStatusBar.setWidth(clientWidth);
    sbStatusBar.setTop(clientHeight - sbStatusBar.Height());
}

void frmMain::Form_Resize() {
    placeBars();
    // The editor fills the width left by the side panel and a 150-twip margin: a window 15000
    // twips wide with the panel at its design width of 1125 gives 13725.
    Rich1.setWidth(Width() - Frame3.Width() - 150);
    Rich1.setHeight(Height() - tbToolBar.Height() - sbStatusBar.Height() - Frame1.Height() - 100);
    Rich1.setTop(tbToolBar.Top() + tbToolBar.Height() + 50);
    // The side panel starts 70 twips above the editor and is 70 taller, so both end level; the
    // symbol panel sits 50 below the editor.
    Frame3.setTop(Rich1.Top() - 70);
    Frame3.setHeight(Rich1.Height() + 70);
    Frmadd.setTop(Rich1.Top() + Rich1.Height() + 50);
    Frmadd.setLeft(Rich1.Left());
    // When Label1 reads <<, the side panel is placed at the editor's right.
    if (Label1->text() == u"<<")
        Frame3.setLeft(Rich1.Left() + Rich1.Width());
    Frmadd.setWidth(Rich1.Width());
    Frmadd.setLeft(Rich1.Left());
    if (!Frame3.Visible())
        Rich1.setWidth(Width() - 200);
    if (Frmadd.Visible())
        Rich1.setHeight(Height() - tbToolBar.Height() - sbStatusBar.Height() + 50);
    Frame1.setWidth(Width());
    Frame0.setWidth(Frame1.Width());
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::showEvent(QShowEvent* event) {
    // The first paint shows the panels as the start-up leaves them, not piled up as designed.
    if (!timer3Started) {
        arrangePanels();
        Form_Resize();
    }
    QMainWindow::showEvent(event);
    if (!timer3Started) {
        timer3Started = true;
        Timer3->start();
    }
}

bool frmMain::Form_QueryUnload() {
    // Cancel is the default button; any answer other than OK keeps the window open.
    const int answer = services.messageBox.show(QStringLiteral("您确定要退出吗?"),
                                                MsgBox::OkCancel | MsgBox::Question | MsgBox::DefaultButton2,
                                                MessageTitle::notice());
    if (answer != MsgBox::Ok)
        return false;
    // The word processor's copies go only when the program ends: one may still be open there.
    const QDir folder(ProgramFolder::writeFolder());
    // Removes every tmp*.rtf in the write folder, those of earlier exports included.
    for (const QString& name : folder.entryList({QStringLiteral("tmp*.rtf")}, QDir::Files))
        QFile::remove(folder.filePath(name));
    if (runActive) {
        // Both stages stop at the run's next check; the run then ends without opening anything.
        quitting = true;
        Module1::stopAnnotateFlag = false;
        Module1::stopInsertFlag = false;
        progressWindow().unload();
    }
    services.programExit.exit(0);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Every close, mnuFileExit included through close(), passes this confirmation; false ignores
    // the event and the window stays.
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmMain::mnuFileExit_Click() {
    close();
}

void frmMain::mnuHelpAbout_Click() {
    startWindow.showAbout(this);
}

void frmMain::mnuclearlist_Click() {
    recent->ClearRecentFiles();
}

void frmMain::lockForRun() {
    runActive = true;
    // Disabled unconditionally here, and so enabled again unconditionally in unlockAfterRun.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1.get(), Frame0.get(), Frmadd.get(), Frame3.get(),
                                                      Rich1.get(), tbToolBar.get()})
        w->setEnabled(false);
    // The wizard's buttons open the same tools as the menus.
    if (form3)
        form3->setEnabled(false);
    // Every command that could change the document or the work lists during the run is switched off,
    // shortcuts included; only what was enabled is switched on again.
    lockedActions.clear();
    // std::function lets the lambda recurse into submenus at any depth; a disabled parent's
    // children are still visited.
    std::function<void(QAction*)> lock = [&](QAction* a) {
        if (a->isEnabled()) {
            a->setEnabled(false);
            lockedActions.push_back(a);
        }
        if (a->menu())
            for (QAction* child : a->menu()->actions())
                lock(child);
    };
    for (QAction* a : menuBar()->actions())
        lock(a);
    // An action reached twice is recorded only the first time, since it is already disabled on the
    // second visit.
    for (QAction* a : tbToolBar->actions())
        lock(a);
}

void frmMain::unlockAfterRun() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1.get(), Frame0.get(), Frmadd.get(), Frame3.get(),
                                                      Rich1.get(), tbToolBar.get()})
        w->setEnabled(true);
    if (form3)
        form3->setEnabled(true);
    // Only the recorded actions are enabled, so commands disabled before the run stay disabled;
    // the list is then cleared for the next run.
    for (QAction* a : lockedActions)
        a->setEnabled(true);
    lockedActions.clear();
    runActive = false;
    Rich1->editor()->setFocus();
}
