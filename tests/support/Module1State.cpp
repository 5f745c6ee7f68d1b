/*
 * Takes a copy of the lexicon module's global settings and run flags at construction and writes
 * each one back in restore(); with the defaulted == this lets tests compare two snapshots or undo
 * whatever a test changed.
 */
#include "tests/support/Module1State.h"

#include "lexicon/Module1.h"

Module1State::Module1State()
    : stopAnnotateFlag(Module1::stopAnnotateFlag), stopInsertFlag(Module1::stopInsertFlag),
      phoneticSystem(Module1::phoneticSystem), bracketMode(Module1::bracketMode),
      wordSeparator(Module1::wordSeparator), outputPlacement(Module1::outputPlacement),
      notationCheck(Module1::notationCheck), useLucidaFont(Module1::useLucidaFont),
      canshu7Flag(Module1::canshu7Flag), phoneticFontName(Module1::phoneticFontName),
      phoneticFontSize(Module1::phoneticFontSize), leftBracket(Module1::leftBracket),
      rightBracket(Module1::rightBracket), foundWordIndex(Module1::foundWordIndex) {}

// Assigns exactly the fields the constructor copied, so a field added in one place must be added
// in the other or restore() will pass over it.
void Module1State::restore() const {
    Module1::stopAnnotateFlag = stopAnnotateFlag;
    Module1::stopInsertFlag = stopInsertFlag;
    Module1::phoneticSystem = phoneticSystem;
    Module1::bracketMode = bracketMode;
    Module1::wordSeparator = wordSeparator;
    Module1::outputPlacement = outputPlacement;
    Module1::notationCheck = notationCheck;
    Module1::useLucidaFont = useLucidaFont;
    Module1::canshu7Flag = canshu7Flag;
    Module1::phoneticFontName = phoneticFontName;
    Module1::phoneticFontSize = phoneticFontSize;
    Module1::leftBracket = leftBracket;
    Module1::rightBracket = rightBracket;
    Module1::foundWordIndex = foundWordIndex;
}
