/*
 * Pulls names out of captured tool output line by line: each non-empty symbol line gives the text
 * after its last space (the whole line if it has none), and each dynamic entry gives its bracketed
 * library name.
 */
#include "BundleChecks.h"

#include <sstream>

std::set<std::string> definedSymbols(const std::string& nmOutput)
{
    std::set<std::string> symbols;
    std::istringstream lines(nmOutput);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            symbols.insert(line.substr(line.find_last_of(' ') + 1));
    return symbols;
}

std::vector<std::string> neededLibraries(const std::string& readelfOutput)
{
    std::vector<std::string> libraries;
    std::istringstream entries(readelfOutput);
    for (std::string line; std::getline(entries, line);) {
        const std::size_t open = line.find("Shared library: [");
        if (open == std::string::npos)
            continue;
        // 17 is the length of "Shared library: [", so start is the first character of the name,
        // which runs up to the closing bracket.
        const std::size_t start = open + 17;
        libraries.push_back(line.substr(start, line.find(']', start) - start));
    }
    return libraries;
}
