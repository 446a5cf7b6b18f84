#pragma once
#include <cstdint>

// What a DAE process asks of the object that hosts its editor (the mono and stereo UI
// objects, IZktovrin10UI and IZktovrin20UI). It holds the process it was made for; the
// operations are in the order the process's calls rely on. Everything runs on the host's
// user-interface thread.
class IZktovrinUI {
public:
    explicit IZktovrinUI(void* process) : process(process) {}
    virtual ~IZktovrinUI() = default;
    IZktovrinUI(const IZktovrinUI&) = delete;
    IZktovrinUI& operator=(const IZktovrinUI&) = delete;

    virtual int32_t Init() = 0;
    // Opens the editor in the host's window; non-zero when it opened.
    virtual int32_t Open(void* window) = 0;
    virtual int32_t Close() = 0;
    // A control's host value changed (index 1, the master bypass, has no editor control).
    virtual int32_t UpdateGraphicControl(int32_t index, int32_t value) = 0;
    virtual void Idle() = 0;
    // Draws that rectangle of the window now.
    virtual void Draw(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // The editor's rectangle, and a new one for the next opening.
    virtual int32_t GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) = 0;
    virtual int32_t SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    // Linear meter values in the variant's meter order.
    virtual void SetMeters(float* values) = 0;
    virtual int32_t SetControlHighlight(int32_t index, int16_t on, int16_t colour) = 0;
    virtual int32_t GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* index) = 0;
    // A press at (x, y) of the window.
    virtual int32_t MouseCommmand(int32_t x, int32_t y) = 0;
    virtual void DrawAutoListen(bool on, int32_t control) = 0;
    // The open editor's picture as a PNG file; false while closed (a stand-in necessity for
    // hosts without a screen to grab).
    virtual bool WritePicture(const char* path) = 0;

protected:
    void* process;
};
