// Hostile or unusual input: markup in the document, odd lock files, bad server answers, RTF and text
// files as other programs write them, settings out of range, a database busy with a write.
#include "annotation/AppendedLayout.h"
#include "annotation/HtmlPage.h"
#include "annotation/InlineLayout.h"
#include "annotation/InterlinearLayout.h"
#include "annotation/PhoneticFont.h"
#include "lexicon/LexiconTables.h"
#include "platform/core/TextEncoding.h"
#include "platform/database/Database.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/testing/FakeServices.h"
#include "reader/Sayloom.h"
#include "reader/TextBox.h"
#include "shell/InstanceLock.h"
#include "shell/VersionCheck.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tests/lexicon/LexiconFixtures.h"
#include "tests/reader/FakeSpeechVoice.h"
#include "tests/support/LocalFileServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

// The text mixes a script tag, an image tag with an onerror handler, and bare <, & and apostrophe
// characters.
const QString kHostile = QStringLiteral("<script>alert(1)</script> <img src=x onerror=\"go()\"> a < b & 'c'");
// The expected escaped form: < and > become &lt; and &gt;, " becomes &quot;, & becomes &amp; and '
// becomes &#39;, so "a < b & 'c'" turns into "a &lt; b &amp; &#39;c&#39;".
const QString kEscaped =
    QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &lt;img src=x onerror=&quot;go()&quot;&gt; "
                   "a &lt; b &amp; &#39;c&#39;");

TEST(PageEscaping, DocumentTextNeverBecomesMarkup) {
    // The entity form of the transcription, which the inline page must carry exactly as
    // ToHtmlEntities gives it.
    const QString entities = Module1::ToHtmlEntities(QStringLiteral("kAt"));
    InlineStyle style;
    style.leftBracket = QStringLiteral("[");
    style.rightBracket = QStringLiteral("]");
    style.separator = QStringLiteral(" ");
    const struct {
        const char* layout;
        QString body;
    } pages[] = {
        {"inline", InlineLayout::pageBody(kHostile, {QStringLiteral("kAt")}, {1}, style)},
        {"appended", AppendedLayout::pageBody(kHostile + QStringLiteral("\r\n") + kHostile,
                                              {QStringLiteral("kAt")}, style)},
        {"interlinear up", InterlinearLayout::pageBody({kHostile}, {QStringLiteral("kAt")}, true)},
        {"interlinear down", InterlinearLayout::pageBody({kHostile}, {QStringLiteral("<kAt>")}, false)},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.layout);
        // The streamed page body is printed on failure, so the stray markup can be seen.
        EXPECT_FALSE(page.body.contains(QStringLiteral("<script"))) << page.body.toStdString();
        EXPECT_FALSE(page.body.contains(QStringLiteral("<img"))) << page.body.toStdString();
        // The transcription <kAt> must be escaped too, not only the document text.
        EXPECT_FALSE(page.body.contains(QStringLiteral("<kAt>")));
        EXPECT_TRUE(page.body.contains(kEscaped)) << page.body.toStdString();
    }
    // The transcription's own entities stay as they are.
    EXPECT_TRUE(pages[0].body.contains(entities));
    // escape does not recognize entities it is given: &#594; becomes &amp;#594;, so text escaped
    // twice would show the entity as literal characters.
    EXPECT_EQ(HtmlPage::escape(QStringLiteral("&#594;")), QStringLiteral("&amp;#594;"));
}

// An own entry imported into the library can hold markup; every layout's page shows it as text, in
// the Unicode font (the inline layout always, the others with the Lucida setting) and in the phonetic one.
TEST(PageEscaping, TranscriptionsNeverBecomeMarkup) {
    const QString hostile = QStringLiteral("<script>alert(1)</script>");
    InlineStyle style;
    style.separator = QStringLiteral(" ");
    // phoneticFontName is shared state read while the pages are built, so it is set first; the
    // pages are then built once for each font.
    for (const QString& font : {QStringLiteral("Lucida Sans Unicode"), PhoneticFont::family()}) {
        Module1::phoneticFontName = font;
        const struct {
            const char* layout;
            QString body;
        } pages[] = {
            {"inline", InlineLayout::pageBody(QStringLiteral("zzword"), {hostile}, {7}, style)},
            {"appended", AppendedLayout::pageBody(QStringLiteral("zzword"), {hostile}, style)},
            {"interlinear up", InterlinearLayout::pageBody({QStringLiteral("zzword")}, {hostile}, true)},
            {"interlinear down", InterlinearLayout::pageBody({QStringLiteral("zzword")}, {hostile}, false)},
        };
        for (const auto& page : pages) {
            SCOPED_TRACE(page.layout);
            // Both traces are pushed, so a failure names the layout and the font together.
            SCOPED_TRACE(font.toStdString());
            EXPECT_FALSE(page.body.contains(QStringLiteral("<script"))) << page.body.toStdString();
            EXPECT_TRUE(page.body.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")))
                << page.body.toStdString();
        }
    }
}

class LockTest : public ::testing::Test {
protected:
    QString path() const { return folder.file(QStringLiteral("phonexa.lock")); }
    TempFolder folder;
};

TEST_F(LockTest, UnreadableOrForeignLocksAreTakenOver) {
    // The test's own process id is certain to be alive while the test runs.
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"empty", {}},
        {"garbled", "\x01\xff garbage\n\n"},
        {"no pid", "x\ntest_reliability\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        // A live process id, but of another machine: not this host's instance.
        {"foreign host", self + "\ntest_reliability\nsome-other-host.example\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same lock file, and a fresh InstanceLock has to take it over.
        folder.write(QStringLiteral("phonexa.lock"), c.contents);
        InstanceLock lock(path());
        EXPECT_EQ(lock.acquire(), InstanceLock::Outcome::Acquired);
    }
}

TEST_F(LockTest, LiveLockOfThisHostIsHeld) {
    QLockFile held(path());
    // tryLock(0) takes the lock without waiting; this process, on this host, then counts as a
    // running instance.
    ASSERT_TRUE(held.tryLock(0));
    InstanceLock lock(path());
    EXPECT_EQ(lock.acquire(), InstanceLock::Outcome::HeldByRunningInstance);
}

TEST_F(LockTest, FolderAtTheLockPathIsReportedAndTheProgramRuns) {
    // mkpath creates a folder where the lock file would go, so no lock file can be created there.
    ASSERT_TRUE(QDir().mkpath(path()));
    FakeServices fakes;
    frmstep1 start(fakes.services(), path());
    // Form_Load returning true means start-up goes on despite the lock failing.
    EXPECT_TRUE(start.Form_Load());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    // The message must differ from the already-running message and name the path, so the user is
    // told the real cause.
    EXPECT_NE(fakes.messageBox.shown[0].prompt, QStringLiteral("已经有实例在运行！"));
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(path()));
    EXPECT_TRUE(fakes.programExit.exits.empty());
    // The folder is left where it is, not removed or replaced.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST(VersionAnswers, EmptyHugeOrUnreadableAnswersFailTheCheck) {
    const struct {
        const char* name;
        QByteArray answer;
        bool writesCopy;
    } cases[] = {
        {"empty body", {}, false},
        {"over 1 MiB", "version:99\r\n" + QByteArray(1024 * 1024 + 1, 'x'), false},
        {"no version line", "<html>gateway error</html>\r\n", true},
        {"short key line", "version\r\n", true},
        {"binary", QByteArray("\x00\x01\x02\xff", 4), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write(QStringLiteral("update.txt"), "version:10.0\r\n");
        // update1.txt starts with a known copy, so the check below can tell whether the answer was
        // written over it.
        folder.write(QStringLiteral("update1.txt"), "version:1\r\n");
        LocalFileServer server;
        // The local server answers /update.txt with this case's bytes.
        server.files.insert(QStringLiteral("/update.txt"), c.answer);
        FakeServices fakes;
        VersionCheck(fakes.services(), server.url(QStringLiteral("/update.txt")), 10s).run();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_NE(fakes.messageBox.shown[0].prompt, QStringLiteral("已经是最新版本，不需要升级！"));
        // The style must be exactly OK-only with the critical icon, with no question buttons.
        EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::OkOnly | MsgBox::Critical);
        // Nothing may be started through the shell, such as an updater or a download page.
        EXPECT_TRUE(fakes.shell.started.isEmpty());
        EXPECT_EQ(folder.read(QStringLiteral("update1.txt")),
                  c.writesCopy ? c.answer : QByteArray("version:1\r\n"));
    }
}

class DocumentFiles : public ::testing::Test {
protected:
    DocumentFiles()
        : start(fakes.services(), folder.file(QStringLiteral("phonexa.lock"))),
          window(fakes.services(), start) {}

    // Writes the bytes to a file, queues that file as the Open dialog's answer, opens it through
    // the menu and returns the editor's plain text.
    QString open(const QString& name, const QByteArray& bytes) {
        folder.write(name, bytes);
        fakes.dialogs.openAnswers.push_back({folder.file(name)});
        window.mnuFileopen_Click();
        return window.Rich1->text();
    }

    TempFolder folder;
    FakeServices fakes;
    frmstep1 start;
    frmMain window;
};

TEST_F(DocumentFiles, RtfAfterAByteOrderMarkOrLineBreaksOpensAsRtf) {
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Hello}";
    // The prefixes are a UTF-8 byte order mark, blank lines, and a byte order mark followed by a
    // newline and a space.
    for (const QByteArray& prefix :
         {QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n\r\n"), QByteArray("\xEF\xBB\xBF\n ")}) {
        SCOPED_TRACE(prefix.toHex().toStdString());
        EXPECT_EQ(open(QStringLiteral("a.rtf"), prefix + rtf), QStringLiteral("Hello"));
        // A caret at 1 sits after the H, inside the bold run, so the bold state read there is
        // Hello's own.
        window.Rich1->setSelStart(1);
        EXPECT_EQ(window.Rich1->selBold(), std::optional<bool>(true));
    }
}

TEST_F(DocumentFiles, TextFilesOpenInTheirEncoding) {
    const QString text = QStringLiteral("音标 ɒ café");
    // WriteBom starts each UTF-16 encoding with its byte order mark; the GB18030 bytes carry no
    // mark at all.
    QStringEncoder le(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringConverter::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder gb("GB18030");
    const struct {
        const char* name;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"utf-16le", le.encode(text), text},
        {"utf-16be", be.encode(text), text},
        {"utf-8 bom", "\xEF\xBB\xBF" + text.toUtf8(), text},
        {"utf-8", text.toUtf8(), text},
        {"gb18030", gb.encode(QStringLiteral("音标 ɒ")), QStringLiteral("音标 ɒ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open(QStringLiteral("t.txt"), c.bytes), c.shown);
        // Decoding the bytes directly must give the same text as the editor shows.
        EXPECT_EQ(TextEncoding::decode(c.bytes).text, c.shown);
    }
}

TEST_F(DocumentFiles, ManyFontsKeepTheirFamilies) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    QByteArray body;
    // The font table gets entries \fN FontN, and the body gets one word wN in each font N, for N
    // from 0 to 299.
    for (int i = 0; i < 300; ++i) {
        rtf += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
        body += "\\f" + QByteArray::number(i) + " w" + QByteArray::number(i) + ' ';
    }
    open(QStringLiteral("fonts.rtf"), rtf + "}" + body + "}");
    const QTextBlock block = window.Rich1->findChild<QTextEdit*>()->document()->begin();
    int checked = 0;
    // A fragment is a run of one character format, so each word in its own font forms its own
    // fragment.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.text().startsWith(u'w'))
            continue;
        // "w17 " gives mid(1) "17 ", trimmed to "17", so the family expected is Font17.
        const QString family = QStringLiteral("Font") + f.text().mid(1).trimmed();
        EXPECT_EQ(f.charFormat().font().families().value(0), family);
        ++checked;
    }
    // All 300 checked means no two words merged into one run, so every one of them kept a font of
    // its own.
    EXPECT_EQ(checked, 300);
    // The caret goes one character into w299, so the font read there is that word's font.
    window.Rich1->setSelStart(int(window.Rich1->text().indexOf(QStringLiteral("w299"))) + 1);
    EXPECT_EQ(window.Rich1->selFontName(), QStringLiteral("Font299"));
}

TEST_F(DocumentFiles, ThousandsOfFontsKeepTheirNamesThroughASave) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < 3000; ++i) {
        rtf += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
        body += "\\f" + QByteArray::number(i) + " w" + QByteArray::number(i) + ' ';
    }
    open(QStringLiteral("fonts.rtf"), rtf + "}" + body + "}");
    window.Rich1->setSelStart(int(window.Rich1->text().indexOf(QStringLiteral("w2999"))) + 1);
    EXPECT_EQ(window.Rich1->selFontName(), QStringLiteral("Font2999"));
    // The document is written back out as RTF, and its font table must still name both the first
    // and the last font.
    const QString saved = window.Rich1->textRtf();
    EXPECT_TRUE(saved.contains(QStringLiteral(" Font2999;}")));
    EXPECT_TRUE(saved.contains(QStringLiteral(" Font0;}")));
}

TEST(SayloomEncoding, TextIsSavedInTheEncodingItWasReadIn) {
    const QString text = QStringLiteral("朗读 café");
    QStringEncoder le(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringConverter::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder gb("GB18030");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8", text.toUtf8()},      {"utf-8 bom", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf-16le", le.encode(text)}, {"utf-16be", be.encode(text)},
        {"gb18030", gb.encode(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FakeServices fakes;
        Sayloom w(fakes.services(), std::make_unique<FakeSpeechVoice>());
        folder.write(QStringLiteral("in.txt"), c.bytes);
        fakes.dialogs.openAnswers.push_back({folder.file(QStringLiteral("in.txt"))});
        w.menuFileOpenText_Click();
        EXPECT_EQ(w.MainTxtBox->text(), text);
        fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("out.txt"))});
        w.mnusavetotxt_Click();
        // The encoding detected in the saved file must match the one detected in the file that was
        // read.
        EXPECT_EQ(TextEncoding::decode(folder.read(QStringLiteral("out.txt"))).encoding,
                  TextEncoding::decode(c.bytes).encoding);
        // The saved bytes are the text plus CRLF in the read encoding: the save ends the text with
        // a line break.
        EXPECT_EQ(
            folder.read(QStringLiteral("out.txt")),
            TextEncoding::encode(text + QStringLiteral("\r\n"), TextEncoding::decode(c.bytes).encoding));
    }
}

TEST(PhoneticSize, OutsideTwoToSeventyTwoFallsBackToTheDefault) {
    const struct {
        const char* value;
        int size;
    } cases[] = {{"1", 15}, {"2", 2}, {"72", 72}, {"73", 15}, {"-4", 15}, {"30000", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        // Settings are reset before each case so that no earlier value carries over, and once more
        // after the loop.
        resetSettings();
        folder.write(QStringLiteral("canshushezhi.txt"), QByteArray("canshu9=") + c.value + "\r\n");
        Module1::ReadSettings();
        EXPECT_EQ(Module1::phoneticFontSize, c.size);
    }
    resetSettings();
}

TEST(LexiconBusy, LookupWaitsForAWriteUnderWay) {
    TempFolder folder;
    writeLexiconDatabase(folder, {{QStringLiteral("cat"), QStringLiteral("kAt")}});
    auto writer = Database::open(folder.file(QStringLiteral("data.dat")), Database::Mode::ReadWrite);
    ASSERT_TRUE(writer);
    // An exclusive transaction is opened on a second read-write connection and left open, so the
    // lookup below meets a database busy with a write.
    ASSERT_TRUE(writer->execute(QStringLiteral("begin exclusive")));
    // The new row holds its transcription scrambled in ipa13; the lookup returns it unscrambled.
    ASSERT_TRUE(writer->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                                {QStringLiteral("dog"), Module1::ScrambleText(QStringLiteral("dCg"))}));
    // The commit comes 300 ms later on another thread, so the lookup made in the meantime has to
    // wait rather than fail.
    std::thread commit([&] {
        std::this_thread::sleep_for(300ms);
        (void)writer->execute(QStringLiteral("commit"));
    });
    const QString found = Module1::LookupPhoneticDb(QStringLiteral("cat"));
    commit.join();
    EXPECT_EQ(found, QStringLiteral("kAt"));
    // The row committed by the other connection is visible to a later lookup.
    EXPECT_EQ(Module1::LookupPhoneticDb(QStringLiteral("dog")), QStringLiteral("dCg"));
}

} // namespace
