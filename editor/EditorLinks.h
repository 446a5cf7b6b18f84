#pragma once
#include <functional>
#include <string>

// Where the info pages' Manual and Web buttons lead, and the one call that opens them in the
// user's default viewer. The manual is the PDF in the bundle's resource folder.
namespace editorlinks {

enum class Target { Manual, WebPage };

// The URL a button opens.
std::string urlOf(Target target);

// Opens the target in the default viewer without waiting for it; a missing viewer is no error.
void open(Target target);

// Tests see the URLs instead of opening them (an empty function opens them again).
void setOpenerForTests(std::function<void(const std::string& url)> opener);

}  // namespace editorlinks
