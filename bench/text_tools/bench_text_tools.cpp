// The notation converter over 150,000 transcriptions and on annotated real English text of 1 and 4 MB,
// the font replacement of a 1 MB document, and one number, year and telephone read-out.
#include "bench/support/EditorStart.h"
#include "bench/support/RealText.h"
#include "bench/support/Spread.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/ProgramFolder.h"
#include "platform/testing/FakeServices.h"
#include "tools/text/Frmconvert.h"
#include "tools/text/Frmnumber.h"
#include "tools/text/Frmpiliangzhuanhuan.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>

namespace {

void report(const char* name, double value, const char* unit, const char* target) {
    std::printf("%s: %.3f %s (target %s)\n", name, value, unit, target);
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double averageMs(int runs, const std::function<void()>& work) {
    return millisecondsOf([&] {
               for (int i = 0; i < runs; ++i)
                   work();
           }) /
           runs;
}

// Real English text with a transcription-like segment after every word, cut at a line end after
// `characters` characters.
QString annotatedText(qsizetype characters) {
    QString text = realEnglishText(characters);
    text.replace(QRegularExpression(QStringLiteral("\\b([A-Za-z]+)\\b")), QStringLiteral("\\1[\\1]"));
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), characters);
    text.truncate(end < 0 ? text.size() : end + 2);
    return text;
}

struct Run {
    double wallMs;
    double cpuMs;
};

// One conversion of the annotated text, 13th to 15th edition (most words hold an "i" or a "u" it
// changes), until its report is laid out.
Run convertedMs(FakeServices& fakes, int megabytes) {
    RichTextBox document;
    document.resize(800, 600);
    document.show();
    document.setText(annotatedText(qsizetype(megabytes) * 1'000'000));
    SteadyYieldSource yields;
    Frmconvert converter(fakes.messageBox, yields, document);
    converter.Option2->setChecked(true);
    converter.show();
    QApplication::processEvents();
    const double cpuStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    converter.Command1_Click();
    (void)converter.Rich1->document()->documentLayout()->documentSize();
    QApplication::processEvents();
    return {double(clock.nsecsElapsed()) / 1e6, processCpuMs() - cpuStart};
}

// Prints the median, least and greatest wall time and the median processor time of three conversions,
// and against `oneMegabyte`, when given, the ratio; returns the wall times.
Spread reportConversion(FakeServices& fakes, int megabytes, const Spread* oneMegabyte) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < 3; ++run) {
        const Run r = convertedMs(fakes, megabytes);
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
    }
    const Spread w = spreadOf(wall);
    const Spread c = spreadOf(cpu);
    std::printf("converter_annotated_%dmb: %.3f s (median of 3, range %.3f-%.3f; cpu %.3f s; target %s)\n",
                megabytes, w.median / 1000, w.least / 1000, w.greatest / 1000, c.median / 1000,
                oneMegabyte ? "none" : "<= 1 s");
    if (oneMegabyte)
        std::printf("converter_annotated_%dmb_over_1mb: %.2f x (target <= 4.5 x)\n", megabytes,
                    w.median / oneMegabyte->median);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    startAsTheEditor();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setOverride(dir.path());
    Module1::bracketMode = QStringLiteral("/");
    Module1::DeriveBrackets();
    FakeServices fakes;

    RichTextBox document;
    document.resize(800, 600);
    document.show();
    QString text;
    // Lines of twelve transcriptions, over 1 MB in all.
    for (int i = 0; i < 150000; ++i) {
        text += i % 2 ? QStringLiteral("/bit/  ") : QStringLiteral("/gud/ a");
        if (i % 12 == 11)
            text += QStringLiteral("\r\n");
    }
    document.setText(text);
    SteadyYieldSource yields;
    Frmconvert converter(fakes.messageBox, yields, document);
    const double convertMs = millisecondsOf([&] { converter.Command1_Click(); });
    if (converter.List1.size() != 150000)
        return 1;
    report("converter_150k_transcriptions", convertMs / 1000, "s", "<= 1.5 s");
    const Spread oneMegabyte = reportConversion(fakes, 1, nullptr);
    reportConversion(fakes, 4, &oneMegabyte);

    // Over 1 MB of text (in the ANSI code page) in two fonts.
    RichTextBox big;
    big.resize(800, 600);
    big.show();
    big.beginEditBlock();
    for (int i = 0; i < 32000; ++i) {
        big.setSelFontName(i % 2 ? QStringLiteral("宋体") : QStringLiteral("Fonvella"));
        big.setSelText(i % 2 ? QStringLiteral("学习英语音标的好方法，")
                             : QStringLiteral("The quick brown fox jumps over the lazy dog. "));
        if (i % 10 == 9)
            big.setSelText(QStringLiteral("\r\n"));
    }
    big.endEditBlock();
    Frmpiliangzhuanhuan fonts(fakes.messageBox, fakes.dialogs, big);
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("宋体")});
    fonts.Label3_Click();
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("黑体")});
    fonts.Label4_Click();
    fakes.messageBox.shown.clear();
    const double fontMs = millisecondsOf([&] { fonts.Command1_Click(); });
    if (!fakes.messageBox.shown.empty())
        return 1;
    report("font_replacement_1mb", fontMs / 1000, "s", "<= 1 s");

    Frmnumber number(fakes.messageBox, fakes.dialogs);
    number.Text1->setText(QStringLiteral("123456789012.5"));
    report("number_readout", averageMs(200, [&] { number.Command1_Click(); }), "ms", "<= 1 ms");
    number.Text2->setText(QStringLiteral("2005"));
    report("year_readout", averageMs(200, [&] { number.Command3_Click(); }), "ms", "<= 1 ms");
    number.Text3->setText(QStringLiteral("01062758899"));
    report("telephone_readout", averageMs(200, [&] { number.Command2_Click(); }), "ms", "<= 1 ms");
    return 0;
}
