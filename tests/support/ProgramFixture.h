#pragma once
// Starts the program's windows in the test process on a small data set,
// with the machine facts, the registry, the runtime directory and the
// message boxes under the test's control.
#include "platform/MachineFacts.h"
#include "platform/MessageBoxes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TATStartWin;

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;

    // Facts of a machine that passes every check, at the given screen size.
    static MachineFacts GoodMachine(int width = 800, int height = 600);

    // The program's key with a StateBits value, as Setup leaves it.
    void CreateProductKey(std::optional<std::uint32_t> stateBits);
    std::optional<std::uint32_t> StoredStateBits() const;

    // Creates the eleven windows as the entry point does.
    void StartProgram();
    // Starts them on a screen of the given size with nothing explored or
    // searched yet, as the control screen's tests begin.
    void StartControlScreen(int width, int height);

    std::vector<std::string> MessageTexts() const;

    TempDir data;
    TempDir registry;
    TempDir runtime;
    TempDir userData; // XDG_DATA_HOME
    std::vector<MessageBoxRequest> messages;
};

// The start window with its start-up details.
TATStartWin* StartWin();
