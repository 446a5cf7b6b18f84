#pragma once
#include <string>

// Where the info pages' Manual and Web buttons lead, and the one call that opens them in the
// user's default viewer (without waiting; a missing viewer is no error). The manual is the PDF in
// the bundle's resource folder, beside the pictures. Tests replace the opener's launcher
// (UrlOpener::setLauncher) and see the URLs.
namespace editorlinks {

enum class Target { Manual, WebPage };

// The URL a button opens.
std::string urlOf(Target target);

void open(Target target);

}  // namespace editorlinks
