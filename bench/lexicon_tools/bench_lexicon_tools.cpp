// Speed of the lexicon tools on the program folder's real data.dat and dictionary.txt (copied into a
// temporary folder, so the import leaves the built files alone).

#include "bench/support/EditorStart.h"
#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/database/Database.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/Form4.h"
#include "tools/lexicon/Form5.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Wall time of one call to f, in seconds.
template <typename F> double seconds(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts "\r\n" pairs, so a last line without one is not counted.
int lines(const RichTextBox& box) {
    return static_cast<int>(box.text().count(QStringLiteral("\r\n")));
}

} // namespace

int main(int argc, char** argv) {
    startAsTheEditor();
    QApplication app(argc, argv);
    const QString source = ProgramFolder::path();
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("data.dat"), QStringLiteral("dictionary.txt")}) {
        // A missing file ends the bench with 1 before anything is timed.
        if (!QFile::copy(source + u'/' + name, folder.filePath(name))) {
            std::fprintf(stderr, "no %s beside the benchmark\n", qPrintable(name));
            return 1;
        }
    }
    // From here on the program folder is the temporary copy.
    ProgramFolder::setOverride(folder.path());
    qint64 rows = 0;
    // If the database does not open, rows stays 0; if the count query fails, value_or's {{0}}
    // gives 0.
    if (auto db = Database::open(folder.filePath(QStringLiteral("data.dat")), Database::Mode::ReadOnly))
        rows = db->rows(QStringLiteral("select count(*) from word"))
                   .value_or(std::vector<QVariantList>{{0}})[0][0]
                   .toLongLong();
    std::printf("rows in data.dat: %lld rows (no target)\n", static_cast<long long>(rows));

    RichTextBox editor;
    Form4 search(editor);
    search.Slider1->setValue(1400);
    search.selectMode(search.Option2);
    const QString soundKey = QStringLiteral("Vn");
    const double sound = seconds([&] {
        search.Text2->setText(soundKey);
        search.Command10_Click();
    });
    std::printf("sound search \"%s\" over the whole table (%d hits): %.3f s (target <= 0.5 s)\n",
                qPrintable(soundKey), lines(editor), sound);

    // Cleared so lines() counts only this search's hits.
    editor.setText({});
    search.selectMode(search.Option1);
    const double spelling = seconds([&] {
        search.Text1->setText(QStringLiteral("tion"));
        search.Command10_Click();
    });
    std::printf("fuzzy spelling search \"tion\", %d hits typed: %.3f s (target <= 0.2 s)\n", lines(editor),
                spelling);

    QString entries;
    for (int i = 0; i < 10000; ++i)
        entries += QStringLiteral("zzq%1,z%2Ek,%3\r\n").arg(i).arg(i % 7).arg(i % 3 ? u"old"_qs : u"new"_qs);
    if (!TextFile::writeBytes(folder.filePath(QStringLiteral("selfmake.dat")), Ansi::encode(entries)))
        return 1;
    FakeServices fakes;
    MessageBox& messageBox = fakes.messageBox;
    QStringList list1;
    QStringList list2;
    Form2 entriesWindow(messageBox, fakes.yields, list1, list2);
    entriesWindow.selectMode(entriesWindow.Option2);
    entriesWindow.Check2->setChecked(false);
    // Read after construction and before the timed import.
    const qsizetype loaded = entriesWindow.List2.size();
    const double import = seconds([&] { entriesWindow.Command9_Click(); });
    std::printf("import of %lld entries: %.3f s (target <= 1 s)\n", static_cast<long long>(loaded), import);

    WordList words;
    // Loaded through the temporary program folder; a failed load exits with 1.
    if (!Module1::LoadDictionary(words, messageBox, fakes.programExit))
        return 1;
    Form5 meaning(messageBox, fakes.dialogs, editor, words);
    const QString sample[] = {QStringLiteral("nation"), QStringLiteral("cat"), QStringLiteral("beautiful"),
                              QStringLiteral("zzqnoword"), QStringLiteral("the")};
    // The five sample words are cycled, 200 lookups each, the unknown word among them.
    const double lookups = seconds([&] {
        for (int i = 0; i < 1000; ++i) {
            meaning.Text1->setText(sample[i % 5]);
            meaning.Command1_Click();
        }
    });
    std::printf("1000 meaning lookups: %.1f ms (target <= 50 ms)\n", lookups * 1000);

    search.selectMode(search.Option1);
    search.Check1->setChecked(false);
    const double exact = seconds([&] {
        for (int i = 0; i < 200; ++i) {
            editor.setText({});
            // The searches alternate between "Nation" and "zzqnoword", 100 each, and the editor is
            // cleared before every one.
            search.Text1->setText(i % 2 ? QStringLiteral("Nation") : QStringLiteral("zzqnoword"));
            search.Command10_Click();
        }
    });
    std::printf("200 exact spelling searches: %.1f ms (target <= 200 ms)\n", exact * 1000);

    entriesWindow.selectMode(entriesWindow.Option7);
    const double library = seconds([&] {
        for (int i = 0; i < 1000; ++i) {
            entriesWindow.Text5->setText(sample[i % 5]);
            entriesWindow.Command3_Click();
        }
    });
    std::printf("1000 library searches: %.1f ms (target <= 500 ms)\n", library * 1000);

    QString many;
    for (int i = 0; i < 100000; ++i)
        many += QStringLiteral("w%1,x%2,old\r\n").arg((i * 7919) % 100000).arg(i);
    // Overwrites the earlier 10,000-line selfmake.dat before the second window is built and timed.
    if (!TextFile::writeBytes(folder.filePath(QStringLiteral("selfmake.dat")), Ansi::encode(many)))
        return 1;
    std::unique_ptr<Form2> big;
    // Only construction is timed; the window is kept so its List2 size can be printed.
    const double open =
        seconds([&] { big = std::make_unique<Form2>(messageBox, fakes.yields, list1, list2); });
    std::printf("entries dialog opened on %lld own entries: %.1f ms (target <= 200 ms)\n",
                static_cast<long long>(big->List2.size()), open * 1000);
    return 0;
}
