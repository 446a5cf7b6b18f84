#pragma once

#include <string>

namespace zk::manual {

// Draws the user manual into a PDF file; false when it could not be written.
bool writeUserManual(const std::string& path);

} // namespace zk::manual
