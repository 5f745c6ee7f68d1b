// The gloss and the statistics windows' openers.
#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageTitles.h"
#include "shell/Frmjincheng.h"
#include "shell/ToolWindowShow.h"
#include "shell/frmMain.h"
#include "tools/text/Form6.h"
#include "tools/text/Form8.h"
#include "tools/text/Form9.h"

#include <QFrame>
#include <QPushButton>
#include <QToolBar>

// False until the gloss window has been created at least once.
bool frmMain::glossRunning() const {
    return form6 && form6->running();
}

// The gloss window is built once and kept, never rebuilt. Its host bundles the editor, the three
// lists and the callbacks into this window.
Form6& frmMain::glossWindow() {
    if (!form6) {
        GlossHost host{*Rich1,
                       Listword,
                       List4,
                       List5,
                       [this]() -> ProgressSink& {
                           // Each request loads the progress window before handing it over as the
                           // sink.
                           progressWindow().load();
                           return progressWindow();
                       },
                       [this] { progressWindow().unload(); },
                       [this] { return runActive; },
                       [this] {
                           for (QWidget* w : std::initializer_list<QWidget*>{
                                    Frame1.get(), Frmadd.get(), Frame3.get(), Rich1.get(), tbToolBar.get()})
                               w->setEnabled(true);
                           for (QMenu* m : {mnufile, mnuview, mnugeshi, mnuzizhu, mnubiaozhu})
                               m->menuAction()->setEnabled(true);
                       }};
        form6 =
            std::make_unique<Form6>(services.messageBox, services.dialogs, services.yields, std::move(host));
    }
    return *form6;
}

// Also built once and kept for later menu commands.
Form9& frmMain::statisticsWindow() {
    if (!form9)
        form9 =
            std::make_unique<Form9>(services.messageBox, services.dialogs, services.yields, *Rich1, Listword);
    return *form9;
}

void frmMain::mnutrans_Click() {
    Form6& window = glossWindow();
    window.cmdtranslate->setVisible(true);
    ToolWindowShow::modeless(window);
}

// An empty document only gets a notice. Otherwise a local Form8 runs modally and is destroyed when
// this returns.
void frmMain::mnucitongji_Click() {
    if (Rich1->text().isEmpty()) {
        services.messageBox.show(QStringLiteral("当前文档界面内容为空，不必统计"), MsgBox::Information,
                                 MessageTitle::notice());
        return;
    }
    Form8 window(services.messageBox, services.dialogs, services.yields, *Rich1);
    window.exec();
}

// The member pointer picks which Form9 button to offer; the window is shown before showRunButton
// gets it.
void frmMain::showStatistics(QPushButton* Form9::*button) {
    Form9& window = statisticsWindow();
    ToolWindowShow::modeless(window);
    window.showRunButton(window.*button);
}

// Each statistics command differs only in the Form9 button it passes.
void frmMain::mnuyinbiaotongji_Click() {
    showStatistics(&Form9::Command3);
}

void frmMain::mnulong_Click() {
    showStatistics(&Form9::Command2);
}

void frmMain::mnuzhongdu_Click() {
    showStatistics(&Form9::Command1);
}

void frmMain::mnucizhongyin_Click() {
    showStatistics(&Form9::Command5);
}

void frmMain::mnuchengyinjie_Click() {
    showStatistics(&Form9::Command6);
}
