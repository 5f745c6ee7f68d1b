// The text tools' openers.
#include "shell/ToolWindowShow.h"
#include "shell/frmMain.h"
#include "tools/text/Frmconvert.h"
#include "tools/text/Frmnumber.h"
#include "tools/text/Frmpiliangzhuanhuan.h"

// A local modal window that ends when exec returns.
void frmMain::mnuconvert_Click() {
    Frmconvert window(services.messageBox, services.yields, *Rich1);
    window.exec();
}

// Callers pass Frmnumber::Mode values as int; they are cast back before showMode.
void frmMain::openNumberWindow(int mode) {
    Frmnumber window(services.messageBox, services.dialogs);
    window.showMode(static_cast<Frmnumber::Mode>(mode));
    window.exec();
}

// The three number commands differ only in the mode.
void frmMain::mnushuzi_Click() {
    openNumberWindow(int(Frmnumber::Mode::Number));
}

void frmMain::mnuyear_Click() {
    openNumberWindow(int(Frmnumber::Mode::Year));
}

void frmMain::mnutele_Click() {
    openNumberWindow(int(Frmnumber::Mode::Telephone));
}

void frmMain::mnupiliangzhuanhuan_Click() {
    // A closed window is loaded afresh, which also clears the leftover temporary files.
    if (!fontReplacement || !fontReplacement->isVisible())
        fontReplacement =
            std::make_unique<Frmpiliangzhuanhuan>(services.messageBox, services.dialogs, *Rich1);
    // A kept window is shown again with its current state.
    ToolWindowShow::modeless(*fontReplacement);
}
