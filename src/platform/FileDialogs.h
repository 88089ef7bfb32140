#pragma once
// The system's open-file dialog. Tests install a responder that records
// each request and answers it instead of showing the dialog.
#include <functional>
#include <optional>
#include <string>

struct OpenFileRequest {
    std::string dialogName; // the dialog's object name
    std::string title;
    std::string directory;  // where the dialog opens
    std::string filter;     // Qt name filter, e.g. "MIDI music file (*.mid *.MID)"
    std::string defaultSuffix;
};

// The chosen file's host path, or nothing when the user cancelled.
using OpenFileResponder = std::function<std::optional<std::string>(const OpenFileRequest&)>;

// An empty responder restores the real dialog.
void SetOpenFileResponder(OpenFileResponder responder);

std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request);
