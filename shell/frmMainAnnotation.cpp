/*
 * Starts a whole-document annotation run and carries out the inline layout. mnupiliang_Click
 * refuses empty text or a running gloss, locks the window, loads the progress window and sets both
 * stop flags. It then calls the one layout command whose placement equals
 * Module1::outputPlacement. Each command it can call unloads the progress window and unlocks on
 * every path it takes, so the caller releases them itself only when nothing matched.
 */
#include "annotation/HtmlPage.h"
#include "annotation/InlineLayout.h"
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"
#include "platform/richtext/RichTextBox.h"
#include "shell/ForeColor.h"
#include "shell/Frmjincheng.h"
#include "shell/Placement.h"
#include "shell/frmMain.h"

void frmMain::mnupiliang_Click() {
    // A gloss run holds the queue lists until it ends.
    if (Vb::trim(Rich1->text()).isEmpty() || glossRunning())
        return;
    lockForRun();
    progressWindow().load();
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    // The layouts in the order the placement is tested; the placement matches exactly, case included.
    const std::pair<QStringView, void (frmMain::*)()> layouts[] = {
        {Placement::Inline, &frmMain::cmd2_Click},         {Placement::FieldAbove, &frmMain::cmd4_Click},
        {Placement::FieldBelow, &frmMain::Command7_Click}, {Placement::Above, &frmMain::Command6_Click},
        {Placement::Below, &frmMain::Command5_Click},      {Placement::AtEnd, &frmMain::cmdself_Click},
    };
    for (const auto& [placement, command] : layouts) {
        if (Module1::outputPlacement == placement) {
            (this->*command)();
            return;
        }
    }
    // A placement that names no layout runs nothing; the window must not stay locked.
    progressWindow().unload();
    unlockAfterRun();
}

void frmMain::cmd2_Click() {
    List4.clear();
    List5.clear();
    const QString scanned = Recognition::scannedText(Rich1->text());
    // The word count is tested on the scanned text before any list or the document is filled;
    // refuseTooLarge releases the lock and the progress window.
    if (Recognition::tooManyWords(scanned, ScanVariants::Inline())) {
        refuseTooLarge();
        return;
    }
    ProgressReporter progress(progressWindow());
    EventYield events = services.yields.forRun();
    // Recognition fills List4 and List5 from the scanned text with Listword; both were emptied
    // above so no earlier run's results mix in.
    Recognition::run(scanned, ScanVariants::Inline(), Listword, List4, List5, progress, events);
    const InlineStyle style = InlineStyle::fromSettings(foreColor(Label5));
    InlineLayout::insert(*Rich1, List4, List5, style, progress, events);
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    progress.show(QStringLiteral("植入完成：100%"));
    progressWindow().unload();
    // The HTML copy is skipped once quitting is set, and whether it was written is not checked.
    if (Module1::useLucidaFont && !quitting)
        (void)HtmlPage::writeAndOpen(HtmlPage::header(Module1::phoneticFontSize, Module1::phoneticFontSize),
                                     InlineLayout::pageBody(scanned, List4, List5, style),
                                     QStringLiteral("</body></html>"), handOver);
    unlockAfterRun();
}
