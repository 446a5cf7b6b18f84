/*
 * Maps each info-page button to its URL and opens it; the manual's URL comes from the resource
 * folder, and an empty URL opens nothing.
 */
#include "EditorLinks.h"

#include "CBitmap.h"
#include "UrlOpener.h"
#include "UserManualFile.h"

namespace editorlinks {

std::string urlOf(Target target)
{
    if (target == Target::WebPage)
        return zk::manual::kProductPage;
    return zk::manual::url(CBitmap::getResourceFolder());
}

void open(Target target)
{
    const std::string url = urlOf(target);
    if (!url.empty())
        UrlOpener::open(url);
}

}  // namespace editorlinks
