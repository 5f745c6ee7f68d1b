/*
 * Renders a Word export to PDF with LibreOffice and reads the first page's text positions with
 * pdftohtml. This checks that each transcription sits above or below its word, centred on it, in
 * the phonetic font and colour. `run` launches each tool with a home inside the test's temporary
 * folder. `pageText` turns pdftohtml's XML into text pieces with their font family, colour, top
 * and horizontal centre. `find` picks a piece by its trimmed text. The test requires both programs
 * on the search path and fails, rather than skipping, when either is missing.
 */
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "annotation/WordExport.h"
#include "lexicon/Module1.h"
#include "lexicon/WordList.h"
#include "platform/core/EventYield.h"
#include "platform/testing/FakeServices.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/WordApplication.h"
#include "tests/support/NoProgress.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Runs a program with its home in `home`, so what it keeps for the user stays in the test's folder.
bool run(const QString& program, const QStringList& args, const QString& home, QByteArray* output = nullptr) {
    // Success needs the process to finish within 180,000 ms, exit normally and return code 0.
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home);
    // The XDG variables are removed so they cannot point configuration and cache away from the
    // substituted HOME.
    environment.remove(u"XDG_CONFIG_HOME"_s);
    environment.remove(u"XDG_CACHE_HOME"_s);
    p.setProcessEnvironment(environment);
    p.start(program, args);
    const bool done =
        p.waitForFinished(180'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // Output is read even when the run failed, so callers can print what the tool wrote.
    if (output)
        *output = p.readAllStandardOutput();
    return done;
}

// A piece of text on the rendered page in one font.
struct Placed {
    // `top` is taken as reported; pdftohtml measures it down from the page's top edge. `centre` is
    // `left` plus half of `width`.
    QString text;
    double top = 0;
    double centre = 0;
    QString family;
    QString color;
};

// The first page's text pieces as pdftohtml reports them.
std::vector<Placed> pageText(const QByteArray& xml) {
    // Font specs map an id to a family and colour, and text elements refer to them by that id. An
    // id with no spec yields an empty family and colour through `operator[]`.
    std::map<QString, std::pair<QString, QString>> fonts; // id -> family, colour
    std::vector<Placed> out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = reader.attributes();
        if (reader.name() == u"fontspec") {
            fonts[a.value(u"id"_s).toString()] = {a.value(u"family"_s).toString(),
                                                  a.value(u"color"_s).toString()};
        } else if (reader.name() == u"text") {
            const auto& [family, color] = fonts[a.value(u"font"_s).toString()];
            const double left = a.value(u"left"_s).toDouble();
            const double width = a.value(u"width"_s).toDouble();
            // IncludeChildElements keeps the text inside child elements such as bold or italic
            // markup.
            out.push_back({reader.readElementText(QXmlStreamReader::IncludeChildElements),
                           a.value(u"top"_s).toDouble(), left + width / 2, family, color});
        }
    }
    return out;
}

// Returns the first piece whose trimmed text equals `text`, or null if none does.
const Placed* find(const std::vector<Placed>& pieces, const QString& text) {
    for (const Placed& p : pieces) {
        if (p.text.trimmed() == text)
            return &p;
    }
    return nullptr;
}

// The export as a word processor lays it out: each transcription, in the phonetic font and colour, on
// the line above (or below) its word and centred on it; one- and two-letter transcriptions too.
TEST(Render, WordProcessorStacksTranscriptionAndWord) {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdftohtml = QStandardPaths::findExecutable(u"pdftohtml"_s);
    ASSERT_FALSE(soffice.isEmpty()) << "scripts/setup-deps installs LibreOffice Writer";
    ASSERT_FALSE(pdftohtml.isEmpty()) << "scripts/setup-deps installs poppler-utils";
    TempFolder folder;
    WordList list;
    list.add({u"hello=|你好|h@'l@U"_s, u"world=|世界|w3:ld"_s, u"a=|一|@"_s, u"on=|在|Qn"_s});
    Module1::phoneticSystem = u"as-stored"_s;
    Module1::bracketMode = u"["_s;
    // A monospaced font with a known name, so the rendered family can be checked against it.
    Module1::phoneticFontName = u"DejaVu Sans Mono"_s;
    Module1::phoneticFontSize = 15;
    Module1::stopAnnotateFlag = true;
    const std::pair<QString, QString> words[] = {
        {u"Hello"_s, u"h@'l@U"_s}, {u"a"_s, u"@"_s}, {u"world"_s, u"w3:ld"_s}, {u"on"_s, u"Qn"_s}};
    for (const bool above : {true, false}) {
        const QString name = above ? u"above"_s : u"below"_s;
        SCOPED_TRACE(name.toStdString());
        FakeShell shell;
        WordApplication word(shell);
        NoProgress sink;
        ProgressReporter progress(sink);
        EventYield events;
        WordExport::run(word, Recognition::scannedText(u"Hello, a world on."_s), above, list, progress,
                        events);
        // The document is written as .docx and converted to PDF next to it, so the PDF name
        // follows from the .docx name.
        ASSERT_TRUE(writeDocx(*word.activeDocument(), folder.file(name + u".docx"_s)));
        ASSERT_TRUE(
            run(soffice,
                {u"-env:UserInstallation=file://"_s + folder.file(u"profile"_s), u"--headless"_s,
                 u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, folder.path(), folder.file(name + u".docx"_s)},
                folder.path()));
        QByteArray xml;
        // Only page 1 is read (-f 1 -l 1), images are ignored (-i), and the XML goes to standard
        // output.
        ASSERT_TRUE(run(pdftohtml,
                        {u"-xml"_s, u"-i"_s, u"-stdout"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                         folder.file(name + u".pdf"_s)},
                        folder.path(), &xml));
        const std::vector<Placed> pieces = pageText(xml);
        for (const auto& [spelling, phon] : words) {
            SCOPED_TRACE(spelling.toStdString());
            const Placed* w = find(pieces, spelling);
            const Placed* p = find(pieces, u'[' + phon + u']');
            ASSERT_NE(w, nullptr) << xml.toStdString();
            ASSERT_NE(p, nullptr) << xml.toStdString();
            EXPECT_TRUE(p->family.endsWith(u"DejaVuSansMono"_s)) << p->family.toStdString();
            EXPECT_EQ(p->color, u"#0000ff"_s);
            // The word's font is checked by the family name the renderer reports, which differs
            // from the name the export sets.
            EXPECT_TRUE(w->family.endsWith(u"LiberationSerif"_s)) << w->family.toStdString();
            // Since tops grow down the page, a smaller top means the transcription is on the line
            // above.
            if (above)
                EXPECT_LT(p->top, w->top);
            else
                EXPECT_GT(p->top, w->top);
            // The centres may differ by up to 12 units in pdftohtml's page coordinates.
            EXPECT_NEAR(p->centre, w->centre, 12) << "centred on its word";
        }
    }
}

} // namespace
