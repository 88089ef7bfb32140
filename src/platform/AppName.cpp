/*
 * Replaces only the first "APPNAME" (seven characters), then cuts the result to MessageTextLimit
 * bytes.
 */
#include "platform/AppName.h"

std::string ExpandAppName(std::string_view text)
{
    std::string out(text);
    if (auto at = out.find("APPNAME"); at != std::string::npos)
        out.replace(at, 7, ProductTitle);
    if (out.size() > MessageTextLimit)
        out.resize(MessageTextLimit);
    return out;
}
