// Load and save of a 1 MB RTF document and of one with 60,000 fonts, bulk insertion through the
// selection, Text of 1 MB, and the open of large and tall documents to their first page painted.
#include "bench/support/EditorStart.h"
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

// About 1 MB of RTF: short lines of English and Chinese in changing fonts, colours and styles.
void fillDocument(RichTextBox& box) {
    const QString fonts[] = {QStringLiteral("宋体"), QStringLiteral("Arial"), QStringLiteral("Fonvella")};
    box.beginEditBlock();
    for (int i = 0; i < 10000; ++i) {
        box.setSelFontName(fonts[i % 3]);
        box.setSelFontSize(10 + i % 5);
        box.setSelColor(i % 4 == 0 ? 0x0000FF : 0);
        box.setSelBold(i % 7 == 0);
        box.setSelText(i % 2 ? QStringLiteral("The quick brown fox jumps over ")
                             : QStringLiteral("学习英语音标 "));
        if (i % 5 == 4)
            box.setSelText(QStringLiteral("\r\n"));
    }
    box.endEditBlock();
}

void report(const char* name, double value, const char* unit, const char* target) {
    std::printf("%s: %.1f %s (target %s)\n", name, value, unit, target);
}

// An RTF document whose every word is in a font of its own.
QByteArray manyFontsRtf(int count) {
    QByteArray table = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + "\\fnil Font" + n + ";}";
        body += "\\f" + n + " w" + n + (i % 10 == 9 ? "\\par\r\n" : " ");
    }
    return table + "}\r\n" + body + "}";
}

// Opens and saves the many-fonts document, in ms each; false when either step failed.
bool manyFonts(const QString& folder, int count, double& openMs, double& saveMs) {
    const QString path = folder + QStringLiteral("/fonts.rtf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(manyFontsRtf(count)) < 0 || !file.flush())
        return false;
    file.close();
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    if (!box.loadFile(path))
        return false;
    openMs = double(timer.nsecsElapsed()) / 1e6;
    timer.start();
    if (!box.saveFile(folder + QStringLiteral("/fonts-saved.rtf")))
        return false;
    saveMs = double(timer.nsecsElapsed()) / 1e6;
    return true;
}

// Plain English text of about `bytes` bytes in lines of 5 to 30 words.
QByteArray plainText(qsizetype bytes) {
    const QByteArray words[] = {"the",      "quick",   "brown", "fox",      "jumps",
                                "over",     "lazy",    "dog",   "learning", "english",
                                "phonetic", "symbols", "every", "day",      "teacher"};
    QRandomGenerator random(7);
    QByteArray text;
    text.reserve(bytes + 256);
    while (text.size() < bytes) {
        const int count = 5 + int(random.bounded(26));
        for (int i = 0; i < count; ++i) {
            text += words[random.bounded(int(std::size(words)))];
            text += i + 1 < count ? " " : ".\r\n";
        }
    }
    return text;
}

// 100,000 lines at 72 pt: taller than 2^23 pixels.
QByteArray tallRtf() {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs144 " +
           QByteArray("a\\par ").repeated(100000) + "}";
}

struct OpenTimes {
    double firstPaintMs = 0;
    double laidOutMs = 0;
    double height = 0;
};

// Opens the file into a shown editor as File > Open does, to the first page painted and to the end of
// the layout; nullopt when the file could not be read.
std::optional<OpenTimes> openAndPaint(const QString& path, RichTextBox::FileFormat format) {
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    QApplication::processEvents();
    OpenTimes times;
    QElapsedTimer timer;
    timer.start();
    if (!box.loadFile(path, format))
        return std::nullopt;
    QApplication::processEvents();
    box.editor()->viewport()->repaint();
    times.firstPaintMs = double(timer.nsecsElapsed()) / 1e6;
    times.height = box.document()->documentLayout()->documentSize().height();
    times.laidOutMs = double(timer.nsecsElapsed()) / 1e6;
    return times;
}

double typeAtEnd(RichTextBox& box);

// Opens the file as openAndPaint does and at once presses Ctrl+End: the longest the window goes
// without answering until the caret is at the end, and the time until then, in ms.
std::optional<std::pair<double, double>> openAndGoToEnd(const QString& path, double& firstTypeMs,
                                                        double& nextTypeMs) {
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    QApplication::processEvents();
    if (!box.loadFile(path, RichTextBox::FileFormat::Text))
        return std::nullopt;
    QApplication::processEvents();
    box.editor()->viewport()->repaint();
    QTextEdit* edit = box.editor();
    const int end = box.document()->characterCount() - 1;
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(edit, &key);
    double longest = double(step.nsecsElapsed()) / 1e6;
    while (edit->textCursor().position() != end) {
        step.start();
        QApplication::processEvents();
        longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
    }
    const std::pair toEnd{longest, double(total.nsecsElapsed()) / 1e6};
    firstTypeMs = typeAtEnd(box);
    nextTypeMs = typeAtEnd(box);
    return toEnd;
}

// Types a letter at the end of the document and lets the editor finish with it, in ms.
double typeAtEnd(RichTextBox& box) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(box.editor(), &key);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    startAsTheEditor();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtf"));

    RichTextBox source;
    source.show();
    fillDocument(source);
    QElapsedTimer timer;
    timer.start();
    if (!source.saveFile(path))
        return 1;
    const double saveMs = double(timer.nsecsElapsed()) / 1e6;

    RichTextBox loaded;
    loaded.resize(800, 600);
    loaded.show();
    QApplication::processEvents();
    timer.start();
    if (!loaded.loadFile(path))
        return 1;
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("rtf_size: %.2f MB\n", double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    report("rtf_save_1mb", saveMs, "ms", "<= 300 ms");
    report("rtf_load_1mb", loadMs, "ms", "<= 300 ms");

    timer.start();
    const QString text = loaded.text();
    report("text_read_1mb", double(timer.nsecsElapsed()) / 1e6, "ms", "fast, <= 20 ms");

    // The annotation pattern: from the last position backwards, each insertion in its own format.
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    QString words;
    for (int i = 0; i < 100000; ++i)
        words += i % 12 == 11 ? QStringLiteral("word\r\n") : QStringLiteral("word ");
    box.setText(words);
    QApplication::processEvents();
    const int length = int(box.text().size());
    timer.start();
    box.beginEditBlock();
    for (int i = 0; i < 100000; ++i) {
        box.setSelStart(length - 1 - int(qint64(i) * length / 100000));
        box.setSelFontName(QStringLiteral("Fonvella"));
        box.setSelColor(0x0000FF);
        box.setSelFontSize(15);
        box.setSelText(QStringLiteral("[w]"));
    }
    box.endEditBlock();
    const double insertMs = double(timer.nsecsElapsed()) / 1e6;
    report("insert_100k_backwards", insertMs, "ms", "<= 300 ms");

    const int finalLength = int(box.text().size());
    QRandomGenerator random(1);
    // Inside an edit block, so the caret's x position (a block layout) is not part of the figure.
    box.beginEditBlock();
    timer.start();
    for (int i = 0; i < 100000; ++i)
        box.setSelStart(int(random.bounded(finalLength)));
    report("selstart_random_position", double(timer.nsecsElapsed()) / 1e5 / 1e3, "us", "O(log n), <= 10 us");
    box.endEditBlock();
    QApplication::processEvents();

    double fontsOpenMs = 0;
    double fontsSaveMs = 0;
    if (!manyFonts(dir.path(), 60000, fontsOpenMs, fontsSaveMs))
        return 1;
    report("rtf_open_60000_fonts", fontsOpenMs, "ms", "<= 1000 ms");
    report("rtf_save_60000_fonts", fontsSaveMs, "ms", "<= 1000 ms");

    // The smaller opens take a fraction of a second: the median of five keeps their ratio steady.
    OpenTimes sized[3];
    std::pair<double, double> ctrlEnd;
    double firstTypeMs = 0;
    double nextTypeMs = 0;
    const qsizetype megabytes[] = {1, 4, 20};
    for (int i = 0; i < 3; ++i) {
        const QString name = dir.filePath(QStringLiteral("text%1.txt").arg(megabytes[i]));
        if (!writeFile(name, plainText(megabytes[i] * 1024 * 1024)))
            return 1;
        std::vector<OpenTimes> runs;
        for (int run = 0; run < (megabytes[i] < 20 ? 5 : 1); ++run) {
            const std::optional<OpenTimes> times = openAndPaint(name, RichTextBox::FileFormat::Text);
            if (!times)
                return 1;
            runs.push_back(*times);
        }
        if (megabytes[i] == 20) {
            const auto toEnd = openAndGoToEnd(name, firstTypeMs, nextTypeMs);
            if (!toEnd)
                return 1;
            ctrlEnd = *toEnd;
        }
        QFile::remove(name);
        std::sort(runs.begin(), runs.end(),
                  [](const OpenTimes& a, const OpenTimes& b) { return a.firstPaintMs < b.firstPaintMs; });
        sized[i] = runs[runs.size() / 2];
    }
    report("open_text_1mb_first_paint", sized[0].firstPaintMs, "ms", "none, the base of the 4 MB ratio");
    report("open_text_20mb_first_paint", sized[2].firstPaintMs, "ms", "<= 3000 ms");
    report("open_text_20mb_laid_out", sized[2].laidOutMs, "ms", "in time proportional to the size");
    std::printf("open_text_4mb_over_1mb: %.2f (target <= 4.5)\n",
                sized[1].firstPaintMs / sized[0].firstPaintMs);
    report("ctrl_end_after_open_20mb_longest_pause", ctrlEnd.first, "ms", "<= 500 ms");
    report("ctrl_end_after_open_20mb_at_end", ctrlEnd.second, "ms", "none, the rest of the layout");
    report("type_in_20mb_first_key", firstTypeMs, "ms", "<= 500 ms");
    report("type_in_20mb_next_key", nextTypeMs, "ms", "<= 50 ms");

    // One paragraph without a line break: words at the largest size, and plain words filling 48 MB.
    const QString oneParagraph = dir.filePath(QStringLiteral("paragraph.rtf"));
    if (!writeFile(oneParagraph, "{\\rtf1\\ansi\\fs3276 " + QByteArray("Wi ").repeated(3334) + "}"))
        return 1;
    const std::optional<OpenTimes> largest = openAndPaint(oneParagraph, RichTextBox::FileFormat::Rtf);
    if (!largest)
        return 1;
    report("open_one_paragraph_10kb_at_1638pt", largest->laidOutMs, "ms", "<= 1000 ms");
    if (!writeFile(oneParagraph, QByteArray("word ").repeated(48 * 1024 * 1024 / 5)))
        return 1;
    const std::optional<OpenTimes> plainWords = openAndPaint(oneParagraph, RichTextBox::FileFormat::Text);
    if (!plainWords)
        return 1;
    QFile::remove(oneParagraph);
    report("open_one_paragraph_48mb_laid_out", plainWords->laidOutMs, "ms",
           "in time proportional to the size");

    const QString tall = dir.filePath(QStringLiteral("tall.rtf"));
    if (!writeFile(tall, tallRtf()))
        return 1;
    const std::optional<OpenTimes> tallTimes = openAndPaint(tall, RichTextBox::FileFormat::Rtf);
    if (!tallTimes)
        return 1;
    report("open_tall_rtf_first_paint", tallTimes->firstPaintMs, "ms", "<= 1000 ms");
    report("open_tall_rtf_laid_out", tallTimes->laidOutMs, "ms", "in time proportional to the size");
    report("tall_rtf_height", tallTimes->height / 1e6, "M px", "> 8.39 M px, past Qt's one-page layout");
    return text.isEmpty() ? 1 : 0;
}
