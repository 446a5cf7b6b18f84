/*
 * Takes the argument after an option as its value, refusing one that is missing, empty or begins
 * with "--", and moves the index only on success.
 */
#include "OptionValue.h"

bool TakeOptionValue(int argc, const char* const* argv, int& index, const char* what, std::string& value,
                     std::string& error)
{
    const std::string option = argv[index];
    if (index + 1 >= argc) {
        error = option + " needs " + what;
        return false;
    }
    const std::string next = argv[index + 1];
    if (next.empty() || next.rfind("--", 0) == 0) {
        error = option + " needs " + what + ", not " + (next.empty() ? std::string("an empty argument") : next);
        return false;
    }
    value = next;
    ++index;
    return true;
}
