/*
 * Builds a child process's environment: each entry of this process's environment is kept unless a
 * given setting names the same variable, and then the given settings are appended after the kept
 * entries.
 */
#include "support/EnvironmentWith.h"

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        const std::string name = setting.substr(0, setting.find('='));
        bool replaced = false;
        for (const std::string& mine : settings)
            replaced = replaced || mine.rfind(name + "=", 0) == 0;
        if (!replaced)
            environment.push_back(setting);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}
