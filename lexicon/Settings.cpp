/*
 * Loads the program's settings from a text file of key=value lines into the Module1 variables,
 * fills defaults for values the file left empty, and saves them back in the same layout. Reading
 * goes through ProgramFolder::readPath and writing through writePath, so once a user's copy
 * exists, that copy is both read and written. DeriveBrackets runs inside ReadSettings; after
 * bracketMode changes, it must run again for the bracket strings to follow.
 */
#include "lexicon/Module1.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/core/Vb.h"

#include <QLocale>

namespace {

const QString kSettingsFile = QStringLiteral("canshushezhi.txt");

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A value that does not convert leaves the variable as it was.
void readBool(const QString& text, bool& variable) {
    if (const auto value = Vb::toBool(text))
        variable = *value;
}

// Parses the trimmed text as a C-locale number, so "15" and " 15 " both give 15.0, then narrows it
// with Vb::toInt16. Text that does not parse, or a number that does not narrow, leaves the
// variable as it was.
void readInt16(const QString& text, int& variable) {
    bool ok = false;
    const double number = QLocale::c().toDouble(Vb::trim(text), &ok);
    if (!ok)
        return;
    if (const auto value = Vb::toInt16(number))
        variable = *value;
}

// Takes the first seven characters as the key and everything from the ninth on as the value, so
// "canshu9=15" gives the key "canshu9" and the value "15". A line of eight characters or fewer
// gives an empty value. A key that matches none below, such as the "[end]" line, changes nothing.
void applyLine(const QString& line) {
    using namespace Module1;
    // The eighth character, normally "=", is skipped unread.
    const QString key = line.first(std::min<qsizetype>(7, line.size()));
    const QString value = line.mid(8);
    if (key == u"canshu1")
        phoneticSystem = value;
    else if (key == u"canshu2")
        bracketMode = value;
    else if (key == u"canshu3")
        wordSeparator = value;
    else if (key == u"canshu4")
        outputPlacement = value;
    else if (key == u"canshu5")
        notationCheck = value;
    else if (key == u"canshu6")
        readBool(value, useLucidaFont);
    else if (key == u"canshu7")
        readBool(value, canshu7Flag);
    else if (key == u"canshu8")
        phoneticFontName = value;
    else if (key == u"canshu9")
        readInt16(value, phoneticFontSize);
}

void setIfEmpty(QString& variable, const QString& value) {
    if (variable.isEmpty())
        variable = value;
}

} // namespace

namespace Module1 {

bool stopAnnotateFlag = false;
bool stopInsertFlag = false;
QString phoneticSystem;
QString bracketMode;
QString wordSeparator;
QString outputPlacement;
QString notationCheck;
bool useLucidaFont = false;
bool canshu7Flag = false;
QString phoneticFontName;
int phoneticFontSize = 0;
QString leftBracket;
QString rightBracket;

// Any bracketMode other than "/" or "[", including an empty one, gives a space on each side.
void DeriveBrackets() {
    if (bracketMode == u"/") {
        leftBracket = QStringLiteral("/");
        rightBracket = QStringLiteral("/");
    } else if (bracketMode == u"[") {
        leftBracket = QStringLiteral("[");
        rightBracket = QStringLiteral("]");
    } else {
        leftBracket = QStringLiteral(" ");
        rightBracket = QStringLiteral(" ");
    }
}

void ReadSettings() {
    // A missing or unreadable file leaves every variable as it was; the defaults below still
    // apply.
    if (const auto lines = TextFile::readAnsiLines(ProgramFolder::readPath(kSettingsFile))) {
        for (const QString& line : *lines)
            applyLine(Vb::trim(line));
    }
    // Defaults go in only after every line is applied, so a non-empty value from the file wins
    // over its default.
    setIfEmpty(phoneticSystem, QStringLiteral("new"));
    DeriveBrackets();
    setIfEmpty(wordSeparator, QStringLiteral("kongge"));
    setIfEmpty(outputPlacement, QStringLiteral("up"));
    setIfEmpty(notationCheck, QStringLiteral("yes"));
    // canshu7Flag ends up true whatever the file held.
    canshu7Flag = true;
    setIfEmpty(phoneticFontName, QStringLiteral("Lucida Sans Unicode"));
    // A size no font dialog offers (a hand-edited or damaged file) falls back to the default.
    if (phoneticFontSize < 2 || phoneticFontSize > 72)
        phoneticFontSize = 15;
}

// Writes the keys in the order applyLine reads them, closed by an "[end]" line that reading
// ignores. Returns false when the file could not be written.
bool WriteSettings() {
    return TextFile::writeAnsiLines(ProgramFolder::writePath(kSettingsFile),
                                    {
                                        QStringLiteral("canshu1=") + phoneticSystem,
                                        QStringLiteral("canshu2=") + bracketMode,
                                        QStringLiteral("canshu3=") + wordSeparator,
                                        QStringLiteral("canshu4=") + outputPlacement,
                                        QStringLiteral("canshu5=") + notationCheck,
                                        QStringLiteral("canshu6=") + boolText(useLucidaFont),
                                        QStringLiteral("canshu7=") + boolText(canshu7Flag),
                                        QStringLiteral("canshu8=") + phoneticFontName,
                                        QStringLiteral("canshu9=") + QString::number(phoneticFontSize),
                                        QStringLiteral("[end]"),
                                    });
}

} // namespace Module1
