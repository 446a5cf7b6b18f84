/*
 * Keeps one process-wide list of named view creators in registration order, so that a name can be
 * turned into a new view and the names can be listed by position. Every static method here reads
 * or changes that one list.
 */
#include "CCustomView.h"

namespace {
std::vector<std::pair<std::string, CCustomView::NewViewProc>>& Registry()
{
    // A function-local static is built on first use, so registering from another file's static
    // initializer does not depend on the order in which files are initialized.
    static std::vector<std::pair<std::string, CCustomView::NewViewProc>> registry;
    return registry;
}
} // namespace

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;

void CCustomView::AddNewViewProc(const char* name, NewViewProc creator)
{
    // A null name is stored, and looked up, as the empty string.
    const std::string key = name != nullptr ? name : "";
    for (auto& entry : Registry()) {
        if (entry.first == key) {
            entry.second = creator;
            return;
        }
    }
    // A new name is appended, so positions follow registration order; replacing an existing
    // creator keeps its position.
    Registry().emplace_back(key, creator);
}

int32_t CCustomView::GetNumViewProcs()
{
    return static_cast<int32_t>(Registry().size());
}

std::string CCustomView::GetViewProcName(int32_t position)
{
    if (position < 0 || position >= GetNumViewProcs())
        return {};
    return Registry()[static_cast<std::size_t>(position)].first;
}

CCustomView* CCustomView::NewView(const char* name)
{
    const std::string key = name != nullptr ? name : "";
    for (const auto& entry : Registry())
        if (entry.first == key)
            return entry.second != nullptr ? entry.second() : nullptr;
    return nullptr;
}

void CCustomView::RemoveAllViewProcs()
{
    Registry().clear();
}
