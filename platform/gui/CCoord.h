#pragma once

// Pixel coordinates of the kit.
typedef long CCoord;
