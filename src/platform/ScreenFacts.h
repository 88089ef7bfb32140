#pragma once
// Reads the machine facts, taking the screen from the window system unless
// ARMTOUR_SCREEN or the test override says otherwise.
#include "platform/MachineFacts.h"

MachineFacts ReadMachineFacts();
