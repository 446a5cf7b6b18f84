#pragma once

// How a host gets a picture of a plug-in's open editor: the vendor-specific effect request
//   dispatcher(effop::vendorSpecific, index = kEditorPictureRequest, value 0, ptr = const char* path, opt 0)
// The plug-in writes the editor as it stands (a PNG file at path) and answers 1; it answers 0
// when it has no open editor, its editor cannot draw itself into a file, or the file could not
// be written. It works with or without a display: an editor without a window draws headless.
// AudioEffectX passes the request to its editor when the editor is an EditorPictureWriter.

#include "AEffect.h"

constexpr int32_t kEditorPictureRequest = vstFourCC("zkpi");

class EditorPictureWriter {
public:
    // True when the open editor's picture was written to path.
    virtual bool writeEditorPicture(const char* path) = 0;

protected:
    ~EditorPictureWriter() = default;
};
