#include "platform/DesktopEntry.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A value of a desktop entry holds no line breaks.
std::string OneLine(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

// The target as one quoted argument of Exec: the quoting rule escapes
// '"', '`', '$' and '\', the string rule then doubles every backslash, and
// '%' is a field code unless doubled.
std::string ExecArgument(std::string_view path)
{
    std::string quoted = "\"";
    for (char c : OneLine(path)) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : quoted) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '%')
            out += "%%";
        else
            out += c;
    }
    return out;
}

// Plain string values escape only the backslash.
std::string StringValue(std::string_view text)
{
    std::string out;
    for (char c : OneLine(text))
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

} // namespace

std::string DesktopEntryText(std::string_view target, std::string_view name, std::string_view description)
{
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + StringValue(name) + "\n";
    text += "Comment=" + StringValue(description) + "\n";
    text += "Exec=" + ExecArgument(target) + "\n";
    fs::path icon(target);
    icon += ".svg";
    if (fs::is_regular_file(icon))
        text += "Icon=" + StringValue(icon.string()) + "\n";
    text += "Terminal=false\nCategories=Education;Geography;\n";
    // The desktop knows the program's windows by the name they carry, the
    // executable's own.
    text += "StartupWMClass=" + StringValue(fs::path(target).filename().string()) + "\n";
    return text;
}

bool CreateShortcut(std::string_view target, std::string_view entryFile, std::string_view name,
                    std::string_view description)
{
    std::ofstream out(fs::path(entryFile), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << DesktopEntryText(target, name, description);
    out.close();
    return !out.fail();
}
