#pragma once

#include <string>

// The word after an option as its value (what: what the option needs, "a file"). False with
// "OPTION needs WHAT" when there is none, when it is empty, or when it begins with "--": the
// next option is never taken as a value (a file of such a name is given as ./--name). On
// success the index moves to the value.
bool TakeOptionValue(int argc, const char* const* argv, int& index, const char* what, std::string& value,
                     std::string& error);
