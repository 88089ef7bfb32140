#pragma once
// Lets code without a user interface report an error the way the running
// program shows errors: the program installs its error box, tools print.
#include <functional>
#include <string>

using ErrorReporter = std::function<void(const std::string& text)>;

// An empty reporter restores the default, which writes to standard error.
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const std::string& text);
