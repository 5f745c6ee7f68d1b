#include "shell/WizardPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Screens of 1024x768 and 1600x1000 (the latter with a panel across its top, and as a second screen
// right of the first); frame sizes as openbox gives them to the windows.
const QRect kSmall(0, 0, 1024, 768);
const QRect kLarge(0, 28, 1600, 972);
const QRect kSecond(1024, 0, 1600, 1000);
const QSize kWizard(398, 250);
constexpr int kSidePanel = 75;

struct WizardCase {
    const char* name;
    QRect available;
    int right;
    int top;
    QPoint expected;
};

void PrintTo(const WizardCase& c, std::ostream* out) {
    *out << c.name;
}

class WizardSpot : public ::testing::TestWithParam<WizardCase> {};

TEST_P(WizardSpot, LeftOfTheSidePanelAtTheEditorsTopWithinTheArea) {
    const WizardCase& c = GetParam();
    const QPoint at = WizardPlacement::wizard(c.available, kWizard, c.right, c.top);
    EXPECT_EQ(at, c.expected);
    EXPECT_TRUE(c.available.contains(QRect(at, kWizard)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WizardSpot,
    ::testing::Values(WizardCase{"Small", kSmall, 1024 - kSidePanel, 116, {1024 - 75 - 398, 116}},
                      WizardCase{"LargeBelowItsPanel", kLarge, 1600 - kSidePanel, 80, {1600 - 75 - 398, 80}},
                      WizardCase{
                          "SecondScreen", kSecond, 2624 - kSidePanel, 80, {1024 + 1600 - 75 - 398, 80}},
                      // A main window in the middle of the screen: left of its side panel.
                      WizardCase{"MainWindowInTheMiddle", kLarge, 1222, 200, {1222 - 398, 200}},
                      // A main window low on the screen: the wizard rises as far as it must to fit.
                      WizardCase{"EditorLow", kSmall, 1024 - kSidePanel, 700, {551, 768 - 250}},
                      WizardCase{"EditorAboveTheArea", kLarge, 1600 - kSidePanel, 10, {1127, 28}},
                      WizardCase{"NarrowArea", QRect(0, 0, 400, 768), 400 - kSidePanel, 116, {0, 116}}),
    [](const ::testing::TestParamInfo<WizardCase>& info) { return std::string(info.param.name); });

struct OpenedCase {
    const char* name;
    QRect available;
    QRect wizard;
    QSize window;
    QPoint expected;
    bool clear;
};

void PrintTo(const OpenedCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenedSpot : public ::testing::TestWithParam<OpenedCase> {};

TEST_P(OpenedSpot, BesideTheWizardWhereTheAreaAllows) {
    const OpenedCase& c = GetParam();
    const WizardPlacement::Spot spot = WizardPlacement::opened(c.available, c.wizard, c.window);
    EXPECT_EQ(spot.topLeft, c.expected);
    EXPECT_EQ(spot.clear, c.clear);
    const QRect placed(spot.topLeft, c.window);
    EXPECT_EQ(!placed.intersects(c.wizard), c.clear);
    if (c.clear) {
        EXPECT_TRUE(c.available.contains(placed));
    }
}

const QRect kSmallWizard(QPoint(551, 116), kWizard);
const QRect kLargeWizard(QPoint(1127, 80), kWizard);

INSTANTIATE_TEST_SUITE_P(
    Windows, OpenedSpot,
    ::testing::Values(
        // The number window and the gloss window go left of the wizard, level with its top.
        OpenedCase{"NumberWindowSmall", kSmall, kSmallWizard, {484, 320}, {551 - 484, 116}, true},
        OpenedCase{"GlossWindowSmall", kSmall, kSmallWizard, {366, 330}, {551 - 366, 116}, true},
        // The entries dialog in library mode is too wide for the left: below, right-aligned with it.
        OpenedCase{"LibraryModeSmall", kSmall, kSmallWizard, {685, 300}, {551 + 398 - 685, 366}, true},
        // Taller, in manage mode, it fits nowhere beside the wizard at 1024x768.
        OpenedCase{"ManageModeSmall", kSmall, kSmallWizard, {685, 420}, {0, 0}, false},
        OpenedCase{"ManageModeLarge", kLarge, kLargeWizard, {685, 420}, {1127 - 685, 80}, true},
        // A tall window left of the wizard starts higher, to stay within the area.
        OpenedCase{"TallLarge", kLarge, kLargeWizard, {685, 960}, {1127 - 685, 28 + 972 - 960}, true},
        // No room left, below or above: right of the wizard when the area leaves room there.
        OpenedCase{
            "RightOfAWizardAtTheLeft", kSmall, QRect(QPoint(0, 100), kWizard), {300, 700}, {398, 68}, true}),
    [](const ::testing::TestParamInfo<OpenedCase>& info) { return std::string(info.param.name); });

} // namespace
