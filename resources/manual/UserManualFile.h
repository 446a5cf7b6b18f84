#pragma once

// Where the editors' manual and web buttons lead. The manual is a PDF file in the bundle's
// resource folder (DIR/NAME.resources/, beside the pictures); the product page is the vendor's.

#include "UrlOpener.h"

#include <string>

namespace zk::manual {

inline constexpr const char* kFileName = "zk_tovrin Manual.pdf";
inline constexpr const char* kProductPage = "https://www.sturnvald-audio.com/zk_tovrin/";

// The manual's file:// URL from a resource folder (with or without its final '/'), as
// UrlOpener::open takes it; empty for a relative folder.
inline std::string url(const std::string& resourceFolder)
{
    if (resourceFolder.empty())
        return std::string();
    const bool slash = resourceFolder.back() == '/';
    return UrlOpener::fileUrl(resourceFolder + (slash ? "" : "/") + kFileName);
}

} // namespace zk::manual
