#pragma once
#include <string>

// A meter the process declares to the host: its name and the host's type and orientation
// codes. The readings themselves come from the process (CProcess::GetMetersFromDSPorRTAS).
class CPlugInMeter {
public:
    CPlugInMeter(const char* name, char type, char orientation);

    const std::string& GetName() const { return fName; }
    char GetType() const { return fType; }
    char GetOrientation() const { return fOrientation; }

private:
    std::string fName;
    char fType;
    char fOrientation;
};
