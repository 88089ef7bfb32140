#pragma once
// The program-wide switch for hints (tooltips): start-up and shutdown turn
// them off. An event filter on the application applies it.
class QObject;

void SetHintsEnabled(bool enabled);
bool HintsEnabled();
// Installs the filter that drops tooltip events while hints are off.
void InstallHintFilter(QObject* application);
