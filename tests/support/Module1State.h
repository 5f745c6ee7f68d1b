#pragma once

#include <QString>

#include <cstdint>

#include <gtest/gtest.h>

// The lexicon's settings and run flags as they were when taken; restore() puts them back.
class Module1State {
public:
    Module1State();
    void restore() const;
    bool operator==(const Module1State&) const = default;

private:
    bool stopAnnotateFlag;
    bool stopInsertFlag;
    QString phoneticSystem;
    QString bracketMode;
    QString wordSeparator;
    QString outputPlacement;
    QString notationCheck;
    bool useLucidaFont;
    bool canshu7Flag;
    QString phoneticFontName;
    int phoneticFontSize;
    QString leftBracket;
    QString rightBracket;
    std::int32_t foundWordIndex;
};

// Gives every test the lexicon's settings and run flags as the binary started with them, before its
// fixture is made and again after the fixture is gone, whatever the test or its order left behind.
class Module1Reset final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { start.restore(); }
    void OnTestEnd(const ::testing::TestInfo&) override { start.restore(); }

private:
    const Module1State start;
};
