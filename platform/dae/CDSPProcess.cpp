/*
 * Only defaulted construction and destruction are defined here.
 */
#include "CDSPProcess.h"

CDSPProcess::CDSPProcess() = default;

CDSPProcess::~CDSPProcess() = default;
