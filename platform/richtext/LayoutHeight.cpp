/*
 * Estimates a document's laid-out height from character counts and font sizes, and from it the
 * narrowest page keeping wrapped paragraphs within half of Qt's layout range.
 */
#include "platform/richtext/LayoutHeight.h"

#include <QtGlobal>

namespace {

constexpr double kMaxHeight = 1 << 24;

bool isWide(QChar c) {
    const char16_t u = c.unicode();
    // Code points from U+2E80 up to U+FFEF, but not the private-use area, count as wide.
    return u >= 0x2E80 && u < 0xFFF0 && !(u >= 0xE000 && u < 0xF900);
}

} // namespace

std::optional<double> LayoutHeight::narrowestPage() const {
    if (unwrapped >= kMaxHeight)
        return std::nullopt;
    // Each paragraph wraps to at most width times height over page width, plus one line, so the
    // total stays under kMaxHeight when the page is at least this wide.
    const double width = area / (kMaxHeight - unwrapped);
    if (width > kWidestPage)
        return std::nullopt;
    return width;
}

void ParagraphMeasure::add(QStringView text, double pixels) {
    if (text.isEmpty())
        return;
    qsizetype wide = 0;
    for (const QChar c : text)
        wide += isWide(c) ? 1 : 0;
    paragraphWidth += pixels * (0.6 * double(text.size()) + 0.4 * double(wide));
    ensureHeight(pixels);
}

void ParagraphMeasure::ensureHeight(double pixels) {
    lineHeight = qMax(lineHeight, pixels);
}
