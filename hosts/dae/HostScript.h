#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CDaeHostSession;

// The commands of zk-dae-host as its command line gives them after the options. The whole
// script is checked before any command runs, so that a wrong word late in it leaves nothing
// half done: what the commands need from the plug-in (control names, the values set) once the
// type is instantiated, the rest before the bundle loads. Only what a command finds when it
// runs (a file an earlier command writes, a chunk's contents) is left to it.
struct ScriptCommand {
    std::string name;
    std::vector<std::string> operands;

    // What the operands say, once checked.
    int32_t control = 0;  // get, set, touch, release, highlight (ResolveControls)
    int32_t value = 0;    // set: the host value (ResolveControls)
    double seconds = 0.0; // wait
    int32_t x = 0;        // hit
    int32_t y = 0;
    bool on = false;      // highlight
    int16_t colour = 0;   // highlight ... on

    // The file the command writes, or the one it reads; null for none.
    const std::string* Output() const;
    const std::string* Input() const;
    // "render out.wav", for messages.
    std::string Text() const;
};

// The words after the options as commands: every command known, no option among them (options
// come first), every operand there, none empty and none beginning with "--" (the next option
// is never taken for an operand; a file of such a name is given as ./--name), the numbers of
// wait, hit and highlight within their ranges. False with a message naming the command.
bool ParseScript(const std::vector<std::string>& words, std::vector<ScriptCommand>& script, std::string& error);

// False with a message when two commands write one file and no command between them reads it
// (the second's own input counts, as in `render a.wav process a.wav a.wav`): the first one's
// result would be lost unseen.
bool CheckOutputsKept(const std::vector<ScriptCommand>& script, std::string& error);

// The controls the commands name and the values they set, as the instantiated type knows
// them; false with a message naming the command.
bool ResolveControls(CDaeHostSession& session, std::vector<ScriptCommand>& script, std::string& error);
