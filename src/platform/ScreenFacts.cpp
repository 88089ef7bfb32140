/*
 * Gathers the screen size, colour depth, memory and system facts into one MachineFacts. A test
 * override, when set, is returned as it stands. Otherwise the primary screen is read first and its
 * size is then replaced by one from the environment when given.
 */
#include "platform/ScreenFacts.h"

#include <QGuiApplication>
#include <QScreen>

MachineFacts ReadMachineFacts()
{
    if (const auto& forced = MachineFactsOverride())
        return *forced;
    MachineFacts facts;
    // With no primary screen the screen fields keep their MachineFacts defaults.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.screenWidth = screen->geometry().width();
        facts.screenHeight = screen->geometry().height();
        facts.colourBits = screen->depth();
    }
    // Read after the screen so that a size from the environment wins; the colour depth stays the
    // screen's.
    if (auto size = ScreenSizeFromEnvironment()) {
        facts.screenWidth = size->first;
        facts.screenHeight = size->second;
    }
    facts.totalMemoryBytes = ReadTotalMemoryBytes();
    facts.osVersion = ReadOsVersion();
    facts.osName = ReadOsName();
    facts.isNT = true;
    return facts;
}
