#pragma once
#include "CCoord.h"

// The kit's walk from a position in a picture of stacked frames down to the top of the frame
// it falls in: frame tops 0, size, 2 size, ... up to last; a position at or past last stays.
inline CCoord kitFrameTop(CCoord position, CCoord frameSize, CCoord last)
{
    if (frameSize <= 0)
        return 0;
    for (CCoord top = 0; top <= last; top += frameSize) {
        if (position < top) {
            position = top - frameSize;
            return position < 0 ? 0 : position;
        }
    }
    return position;
}
