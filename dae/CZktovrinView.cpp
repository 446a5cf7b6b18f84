/*
 * Forwards the plug-in window's drawing, presses and picture writes to the UI object. Each call is
 * skipped while the UI object, or the pointer it is given, is null.
 */
#include "CZktovrinView.h"

#include "IZktovrinUI.h"

CZktovrinView::CZktovrinView() = default;

CZktovrinView::~CZktovrinView() = default;

void CZktovrinView::DrawContents(Rect* area)
{
    if (ui != nullptr && area != nullptr)
        ui->Draw(area->left, area->top, area->right, area->bottom);
}

void CZktovrinView::MouseCommand(EventRecord* event)
{
    // The press point's horizontal and vertical coordinates go on as x and y.
    if (ui != nullptr && event != nullptr)
        ui->MouseCommmand(event->where.h, event->where.v);
}

bool CZktovrinView::WriteContentsPicture(const char* path)
{
    return ui != nullptr && ui->WritePicture(path);
}
