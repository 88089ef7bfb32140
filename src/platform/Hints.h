#pragma once
// The program-wide switch for hints (tooltips): start-up and shutdown turn
// them off. An event filter on the application applies it.
class QObject;

void SetHintsEnabled(bool enabled);
bool HintsEnabled();
// How long a control's hint stays up; -1 leaves it to the toolkit.
void SetHintHidePause(int milliseconds);
int HintHidePause();
// Installs the filter that drops tooltip events while hints are off and
// shows controls' hints for the hide pause.
void InstallHintFilter(QObject* application);
