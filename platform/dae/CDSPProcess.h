#pragma once
#include "CProcess.h"

// The layer between a process and its effect part; it adds nothing the host-computer processes
// use.
class CDSPProcess : public virtual CProcess {
public:
    CDSPProcess();
    ~CDSPProcess() override;
};
