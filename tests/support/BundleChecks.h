#pragma once

// What the bundle checks read of the binary tools' output: the symbols a bundle exports and the
// libraries it names as needed.

#include <set>
#include <string>
#include <vector>

// The symbol names of `nm -D --defined-only` output.
std::set<std::string> definedSymbols(const std::string& nmOutput);

// The libraries of the NEEDED entries of `readelf -d` output, in their order.
std::vector<std::string> neededLibraries(const std::string& readelfOutput);
