// The lexicon tools' openers.
#include "platform/richtext/RichTextBox.h"
#include "shell/ToolWindowShow.h"
#include "shell/frmMain.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/Form4.h"
#include "tools/lexicon/Form5.h"

#include <QRadioButton>

namespace {
// Heights in twips passed to setHeightTwips; the search window's spelling mode is shorter than its
// sound mode.
constexpr int kSpellingHeight = 2175;
constexpr int kSoundHeight = 5610;
} // namespace

// Replacing form2 destroys the previous Form2, so a reference returned by an earlier call must not
// be kept across calls.
Form2& frmMain::entriesWindow() {
    // A closed window is loaded afresh; one still importing is kept.
    if (!form2 || (!form2->isVisible() && !form2->busy()))
        form2 = std::make_unique<Form2>(services.messageBox, services.yields, List1, List2);
    return *form2;
}

Form4& frmMain::searchWindow() {
    if (!form4 || (!form4->isVisible() && !form4->busy()))
        form4 = std::make_unique<Form4>(*Rich1);
    return *form4;
}

// Unlike the other two openers, there is no busy check here: any hidden Form5 is rebuilt with
// fresh state.
Form5& frmMain::meaningWindow() {
    if (!form5 || !form5->isVisible())
        form5 = std::make_unique<Form5>(services.messageBox, services.dialogs, *Rich1, Listword);
    return *form5;
}

// Options 1 and 2 show the entries window modally; the Option7 variant below shows it modeless.
void frmMain::mnuguanli_Click() {
    Form2& w = entriesWindow();
    w.selectMode(w.Option1);
    ToolWindowShow::modal(w);
}

void frmMain::mnuguanli2_Click() {
    Form2& w = entriesWindow();
    w.selectMode(w.Option2);
    ToolWindowShow::modal(w);
}

void frmMain::mnuguanli3_Click() {
    Form2& w = entriesWindow();
    w.selectMode(w.Option7);
    ToolWindowShow::modeless(w);
}

// Both search modes share one Form4; only the selected mode and the height differ.
void frmMain::mnutoolword_Click() {
    Form4& w = searchWindow();
    w.selectMode(w.Option1);
    w.setHeightTwips(kSpellingHeight);
    ToolWindowShow::modeless(w);
}

void frmMain::mnutoolphonetic_Click() {
    Form4& w = searchWindow();
    w.selectMode(w.Option2);
    w.setHeightTwips(kSoundHeight);
    ToolWindowShow::modeless(w);
}

void frmMain::mnujieshi_Click() {
    ToolWindowShow::modal(meaningWindow());
}

void frmMain::mnupjieshi_Click() {
    ToolWindowShow::modeless(meaningWindow());
}
