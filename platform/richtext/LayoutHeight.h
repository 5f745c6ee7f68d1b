#pragma once

#include <QStringView>

#include <optional>

// An estimate of how tall a document is laid out, from which the narrowest page follows on which Qt's
// layout can still place every line (it places lines in fixed point, up to 2^25 pixels).
struct LayoutHeight {
    static constexpr double kWidestPage = 1 << 16;

    double area = 0;      // each paragraph's width on one line times its line height, in square pixels
    double unwrapped = 0; // the paragraphs' line heights, one line each, in pixels

    void addParagraph(double width, double lineHeight) {
        area += width * lineHeight;
        unwrapped += lineHeight;
    }
    // The narrowest page on which the paragraphs, wrapped, stay within half the layout's reach: the
    // other half is for line spacing and the room word wrapping leaves at line ends. None when no page
    // of a sensible width does.
    std::optional<double> narrowestPage() const;
};

// Measures one paragraph a stretch of text at a time: a character about as wide as most fonts draw
// it (a Chinese character a whole em, others 0.6 em), the line as tall as its largest font.
class ParagraphMeasure {
public:
    void add(QStringView text, double pixels);
    void ensureHeight(double pixels);
    double width() const { return paragraphWidth; }
    double height() const { return lineHeight; }

private:
    double paragraphWidth = 0;
    double lineHeight = 0;
};
