#pragma once

#include "HostedPlugin.h"

#include <cstdio>

// What a host learns of a loaded plug-in through the interface, printed for people and tests.
class PluginReport {
public:
    // Identity, channels, flags, latency (read after a resume, then suspended again), programs
    // and the parameter table.
    static void print(HostedPlugin& plugin, const char* path, std::FILE* out);
    // "meters (n): v0 v1 ..." when the plug-in answers the meter request, nothing otherwise;
    // for a plug-in of this project then one line per meter by name, levels in dB.
    static void printMeters(HostedPlugin& plugin, std::FILE* out);
};
