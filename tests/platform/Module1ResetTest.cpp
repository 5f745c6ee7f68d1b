/*
 * Checks Module1Reset: Module1State snapshots are taken before and after every static setting and
 * run flag is changed. Calling OnTestEnd by hand must then bring the state back equal to the first
 * snapshot.
 */
#include "lexicon/Module1.h"
#include "tests/support/Module1State.h"

#include <gtest/gtest.h>

namespace {

// Every setting and run flag a test changes is back at its former value before the next test.
TEST(Module1Reset, PutsBackEverySettingAndRunFlag) {
    Module1Reset reset;
    const Module1State before;
    Module1::stopAnnotateFlag = !Module1::stopAnnotateFlag;
    Module1::stopInsertFlag = !Module1::stopInsertFlag;
    Module1::phoneticSystem = QStringLiteral("mei");
    Module1::bracketMode = QStringLiteral("|");
    Module1::wordSeparator = QStringLiteral("huiche");
    Module1::outputPlacement = QStringLiteral("word2");
    Module1::notationCheck = QStringLiteral("no");
    Module1::useLucidaFont = !Module1::useLucidaFont;
    Module1::canshu7Flag = !Module1::canshu7Flag;
    Module1::phoneticFontName = QStringLiteral("Fonvella");
    Module1::phoneticFontSize = 33;
    Module1::leftBracket = QStringLiteral("<");
    Module1::rightBracket = QStringLiteral(">");
    Module1::foundWordIndex = 12345;
    // This keeps the last check from passing trivially, as it would if none of the changes took
    // hold.
    const Module1State changed;
    EXPECT_NE(changed, before);

    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    // OnTestEnd is called directly with the current test's info, in the same way gtest calls it
    // when a test ends.
    reset.OnTestEnd(info);
    EXPECT_EQ(Module1State(), before);
}

} // namespace
