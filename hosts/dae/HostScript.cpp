/*
 * Turns a host script, given as a list of words, into commands with their operands, and checks it
 * before it runs. ParseScript matches each word against the command table, takes that many
 * following words as operands and converts the numbers and words among them. CheckOutputsKept then
 * refuses any script in which a file one command writes would be written again before a command
 * reads it. ResolveControls, which needs an open session, turns control names into the session's
 * controls and parses the values for set. The three run in that order, since the later two rely on
 * the operands ParseScript checked.
 */
#include "HostScript.h"

#include "CDaeHostSession.h"
#include "FileNames.h"
#include "NumberText.h"

#include <cstddef>

namespace {

// A day: far beyond a look at the window, and far from any clock's limits.
constexpr double kLongestWait = 86400.0;

// A command's operands: what each one is (for "needs ..., not ..."), and what the command
// needs, for the message when they are not all there.
struct CommandForm {
    const char* name;
    // One description per operand, used in the "needs ..., not ..." message; the count is the
    // number of words the command takes.
    std::vector<const char*> operands;
    const char* needs;
};

// The operand counts come from these entries, except that highlight takes its third word only when
// its second is "on".
const CommandForm kForms[] = {
    {"group", {}, ""},
    {"dsp", {}, ""},
    {"list", {}, ""},
    {"meters", {}, ""},
    {"delay", {}, ""},
    {"show", {}, ""},
    {"hide", {}, ""},
    {"get", {"a control"}, "a control"},
    {"touch", {"a control"}, "a control"},
    {"release", {"a control"}, "a control"},
    {"set", {"a control", "a value"}, "a control and a value"},
    {"render", {"an output file"}, "an output file"},
    {"process", {"an input file", "an output file"}, "an input file and an output file"},
    {"save", {"a file"}, "a file"},
    {"restore", {"a file"}, "a file"},
    {"compare", {"a file"}, "a file"},
    {"editor-png", {"a file"}, "a file"},
    {"wait", {"seconds"}, "seconds, from 0 to 86400"},
    {"hit", {"X", "Y"}, "X and Y, whole numbers from -32768 to 32767"},
    // "highlight C off" takes two of them.
    {"highlight", {"a control", "on or off", "a colour"}, "a control and on COLOUR or off"},
};

const CommandForm* FindForm(const std::string& name)
{
    // Null for an unknown name, which ParseScript reports.
    for (const CommandForm& form : kForms)
        if (name == form.name)
            return &form;
    return nullptr;
}

bool ParseCoordinate(const std::string& text, int32_t& value)
{
    long long v = 0;
    // The range of a signed 16-bit value; a number out of range fails just as text that is no
    // number does.
    if (!ParseWhole(text, -32768, 32767, v))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// The numbers and words of a command whose operands are all there.
bool ParseOperands(ScriptCommand& c, std::string& error)
{
    const std::vector<std::string>& o = c.operands;
    // Only these three commands have operands to convert; every other command keeps its operands
    // as text.
    if (c.name == "wait") {
        if (!ParseDecimal(o[0], c.seconds) || c.seconds < 0.0 || c.seconds > kLongestWait) {
            error = "wait: needs seconds, from 0 to 86400, not " + o[0];
            return false;
        }
    } else if (c.name == "hit") {
        if (!ParseCoordinate(o[0], c.x) || !ParseCoordinate(o[1], c.y)) {
            error = "hit: needs X and Y, whole numbers from -32768 to 32767";
            return false;
        }
    } else if (c.name == "highlight") {
        c.on = o[1] == "on";
        if (!c.on && o[1] != "off") {
            error = "highlight: needs a control and on COLOUR or off";
            return false;
        }
        // Any code the host's 16-bit colour holds goes to the plug-in, which draws the ones it
        // does not know in white.
        long long colour = 0;
        if (c.on && !ParseWhole(o[2], -32768, 32767, colour)) {
            error = "highlight: colour " + o[2] + " is not a colour code (a whole number from -32768 to 32767)";
            return false;
        }
        // For "off" no colour is parsed, and colour stays 0.
        c.colour = static_cast<int16_t>(colour);
    }
    return true;
}

} // namespace

const std::string* ScriptCommand::Output() const
{
    // process writes its second operand, while render, save and editor-png write their first; any
    // other command, or a command missing that operand, gives null.
    if (name == "process")
        return operands.size() > 1 ? &operands[1] : nullptr;
    const bool writes = name == "render" || name == "save" || name == "editor-png";
    return writes && !operands.empty() ? &operands[0] : nullptr;
}

const std::string* ScriptCommand::Input() const
{
    // process, restore and compare read their first operand.
    const bool reads = name == "process" || name == "restore" || name == "compare";
    return reads && !operands.empty() ? &operands[0] : nullptr;
}

std::string ScriptCommand::Text() const
{
    std::string text = name;
    for (const std::string& operand : operands)
        text += " " + operand;
    return text;
}

bool ParseScript(const std::vector<std::string>& words, std::vector<ScriptCommand>& script, std::string& error)
{
    script.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Any word starting with -- among the commands is refused, since options must come first.
        if (word.rfind("--", 0) == 0) {
            error = word + ": options come before the commands";
            return false;
        }
        const CommandForm* form = FindForm(word);
        if (form == nullptr) {
            error = "unknown command: " + word;
            return false;
        }
        std::size_t count = form->operands.size();
        // highlight takes three words only when the word two ahead is "on": "highlight Gain on 3"
        // takes three and "highlight Gain off" takes two.
        if (word == "highlight" && !(i + 2 < words.size() && words[i + 2] == "on"))
            count = 2;
        ScriptCommand c;
        c.name = word;
        for (std::size_t k = 0; k < count; ++k) {
            // Running out of words reports what the whole command needs.
            if (i + 1 >= words.size()) {
                error = word + ": needs " + form->needs;
                return false;
            }
            const std::string& operand = words[++i];
            // An empty word or a word starting with -- cannot be an operand; the message names the
            // operand that was expected.
            if (operand.empty() || operand.rfind("--", 0) == 0) {
                error = word + ": needs " + form->operands[k] + ", not " +
                        (operand.empty() ? std::string("an empty argument") : operand);
                return false;
            }
            c.operands.push_back(operand);
        }
        if (!ParseOperands(c, error))
            return false;
        script.push_back(c);
    }
    return true;
}

bool CheckOutputsKept(const std::vector<ScriptCommand>& script, std::string& error)
{
    // The commands whose output no later command has read yet.
    std::vector<const ScriptCommand*> unread;
    for (const ScriptCommand& c : script) {
        if (const std::string* input = c.Input()) {
            // Reading a file marks as read every earlier unread output that names the same file;
            // walking backwards keeps the indices valid while erasing.
            for (std::size_t k = unread.size(); k-- > 0;)
                if (NamesSameFile(*input, *unread[k]->Output()))
                    unread.erase(unread.begin() + static_cast<std::ptrdiff_t>(k));
        }
        const std::string* output = c.Output();
        if (output == nullptr)
            continue;
        for (const ScriptCommand* before : unread) {
            // Clashes are decided by OutputsCollide: "render a.wav save a.wav" fails, while
            // "render a.wav process a.wav b.wav render a.wav" passes, because the process reads
            // a.wav first.
            if (OutputsCollide(*before->Output(), *output)) {
                error = before->Text() + " and " + c.Text() +
                        " write one file, and no command between them reads it; give each output a file of its own";
                return false;
            }
        }
        // Each output stays unread until a later command's input names the same file.
        unread.push_back(&c);
    }
    return true;
}

bool ResolveControls(CDaeHostSession& session, std::vector<ScriptCommand>& script, std::string& error)
{
    for (ScriptCommand& c : script) {
        // Only commands whose first operand names a control need the session.
        if (c.name != "get" && c.name != "set" && c.name != "touch" && c.name != "release" && c.name != "highlight")
            continue;
        c.control = session.FindControl(c.operands[0]);
        // A control of 0 means no control has that name.
        if (c.control == 0) {
            error = c.name + ": no control '" + c.operands[0] + "' ('list' shows them)";
            return false;
        }
        // For set, the value is also parsed against the control, and the session's message gets
        // the command's prefix.
        if (c.name == "set" && !session.ParseValue(c.control, c.operands[1], &c.value, error)) {
            error = "set: " + error;
            return false;
        }
    }
    return true;
}
