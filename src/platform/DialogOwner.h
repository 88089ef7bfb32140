#pragma once
// The window a dialog belongs to. A window manager keeps a dialog above the
// window it belongs to, and that window should have the keyboard again when
// the dialog closes: no window manager, or a careless one, gives it back.
class QWidget;

// The active modal dialog, else the active window, else the holder of inset
// windows when it is on screen; nullptr when there is none.
QWidget* DialogOwner();

// After a dialog has closed: its owner's window, when still on screen,
// becomes the active window again.
void ReturnKeyboardTo(QWidget* owner);
