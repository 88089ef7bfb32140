/*
 * Keeps one process-wide reporter; ReportError hands text to it when set, else prints a line to
 * stderr.
 */
#include "platform/ErrorReport.h"

#include <cstdio>

namespace {
ErrorReporter reporter;
}

void SetErrorReporter(ErrorReporter newReporter)
{
    reporter = std::move(newReporter);
}

void ReportError(const std::string& text)
{
    if (reporter)
        reporter(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}
