#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CPlugInView.h"

// A view of the plug-in's own inside the library's view of a process. Views are registered
// by name with their creators; the library creates them by that name (CNoResourceView::AddView2).
class CCustomView : public CPlugInView {
public:
    using NewViewProc = CCustomView* (*)();

    CCustomView();
    ~CCustomView() override;

    // A second registration under the same name replaces the first.
    static void AddNewViewProc(const char* name, NewViewProc creator);
    static int32_t GetNumViewProcs();
    static std::string GetViewProcName(int32_t position); // empty outside
    // A new view from the creator registered under that name; null when there is none or
    // the creator gives none.
    static CCustomView* NewView(const char* name);
    static void RemoveAllViewProcs();
};
