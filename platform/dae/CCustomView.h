#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DAETypes.h"

// A view of the plug-in's own inside the library's view of a process. Views are registered
// by name with their creators; the library creates them by that name.
class CCustomView {
public:
    using NewViewProc = CCustomView* (*)();

    CCustomView();
    virtual ~CCustomView();
    CCustomView(const CCustomView&) = delete;
    CCustomView& operator=(const CCustomView&) = delete;

    virtual void DrawContents(Rect* area);
    virtual void MouseCommand(EventRecord* event);

    // A second registration under the same name replaces the first.
    static void AddNewViewProc(const char* name, NewViewProc creator);
    static int32_t GetNumViewProcs();
    static std::string GetViewProcName(int32_t position); // empty outside
    // A new view from the creator registered under that name; null when there is none or
    // the creator gives none.
    static CCustomView* NewView(const char* name);
    static void RemoveAllViewProcs();
};
