#pragma once
#include <cmath>

// Constants of the parameter laws. Every file that includes this header gets its own copies
// (internal linkage), filled in by that file's static initialiser when the library is loaded;
// all copies hold the same values.

// Quadratic input/output gain law g = coeffA v^2 + coeffB v and its inverse
// v = coeffP + sqrt(powCoeffP + g / coeffA); v 0.5 gives exactly 1.0, v 1 gives 10^0.6.
static const double coeffA = 2.0 * std::pow(10.0, 0.6) - 4.0;
static const double coeffB = 4.0 - std::pow(10.0, 0.6);
static const double coeffP = coeffB / (-2.0 * coeffA);
static const double powCoeffP = coeffP * coeffP;

// Natural logarithms of the range ends. ln15div0_3 and ln50 are one value under two names:
// the Q laws use the first, the frequency laws the second.
static const double ln15div0_28 = std::log(15.0 / 0.28);
static const double ln15div0_3 = std::log(50.0);
static const double ln0_28 = std::log(0.28);
static const double ln0_3 = std::log(0.3);
static const double ln2_5 = std::log(2.5);
static const double ln5 = std::log(5.0);
static const double ln20 = std::log(20.0);
static const double ln40 = std::log(40.0);
static const double ln50 = std::log(50.0);
static const double ln65 = std::log(65.0);
static const double ln400 = std::log(400.0);
static const double ln1300 = std::log(1300.0);
static const double ln8000 = std::log(8000.0);
