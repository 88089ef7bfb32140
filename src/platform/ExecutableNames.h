#pragma once
// Executables are registered under their Windows names ("MwLkd12.exe") but
// lie on disk under Linux names, without the ".exe".
#include <string>
#include <string_view>

// The on-disk name for a registered executable name: a trailing ".exe" (any
// case) is dropped; every other name stays as it is.
std::string HostExecutableName(std::string_view registeredName);
