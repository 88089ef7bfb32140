#pragma once
// The program's message boxes. Tests install a responder that records each
// box and answers it instead of showing it.
#include "platform/AppName.h"

#include <functional>
#include <string>
#include <string_view>

// Results as the system's message box returns them.
enum MessageBoxResult { BoxOk = 1, BoxCancel = 2, BoxRetry = 4, BoxYes = 6, BoxNo = 7 };
enum class MessageBoxButtons { Ok, RetryCancel, YesNo };
enum class MessageBoxIcon { Error, Warning, Question, Information };

struct MessageBoxRequest {
    std::string caption;
    std::string text;
    MessageBoxButtons buttons;
    MessageBoxIcon icon;
};

using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;

// An empty responder restores the real boxes.
void SetMessageBoxResponder(MessageBoxResponder responder);

inline constexpr size_t MessageCaptionLimit = 63; // a 64-byte buffer

// Environment variable: when set, boxes are not shown but appended to this
// file ("caption|text" lines) and answered OK, or Cancel (No) when there is no OK.
inline constexpr const char* MessageLogVariable = "ARMTOUR_MESSAGE_LOG";

int ErrorBox(std::string_view text);
int WarningBox(std::string_view text);
// An error box captioned with the short title "Wisterlea Error".
int ShortErrorBox(std::string_view text);
// True when the user chose Cancel.
bool RetryBox(std::string_view text);
// The box for an unexpected error, captioned with the application title.
void ExceptionBox(std::string_view text);

// A box with a caption of its own, as Setup shows them; caption and text
// are UTF-8 and used as they are.
int ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon);
