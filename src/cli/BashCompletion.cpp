/*
 * Writes the bash completion function for tavin-cli from the command table. Passes over
 * CliCommands gather the value-taking options with what their values complete to, the first words
 * (group names or ungrouped command paths), the words under each group, and each command's options
 * and arguments. The generated function first walks the words before the cursor. It skips options
 * and the values of value options, builds the command path and counts its positional arguments. It
 * then completes the previous option's value if that option takes one; otherwise it offers
 * options, subcommand words or the command's arguments.
 */
#include "BashCompletion.h"

#include "CliCommand.h"
#include "CliParser.h"

#include <map>
#include <set>

namespace tavin {

namespace {

// The option's spellings: --name and -n.
std::string Spellings(const CliOption& o) {
    std::string out;
    for (const std::string& n : o.names) {
        // One-letter names take a single dash: the names {"output", "o"} give "--output -o".
        out += (out.empty() ? "" : " ") + std::string(n.size() == 1 ? "-" : "--") + n;
    }
    return out;
}

std::string Alternatives(const std::string& spellings) {
    std::string out = spellings;
    // "--output -o" becomes "--output|-o", a bash case pattern that matches either spelling.
    for (char& c : out) {
        if (c == ' ') {
            c = '|';
        }
    }
    return out;
}

// The shell code that offers a value of kind `complete` for "$cur".
std::string Offer(const std::string& complete) {
    // "file" completes file names, an empty kind offers nothing, and any other kind is a
    // space-separated word list for compgen -W.
    if (complete == "file") {
        return "COMPREPLY=($(compgen -f -- \"$cur\"))";
    }
    if (complete.empty()) {
        return "COMPREPLY=()";
    }
    return "COMPREPLY=($(compgen -W \"" + complete + "\" -- \"$cur\"))";
}

} // namespace

std::string BashCompletionScript() {
    // Value options, by spelling, and what their values are.
    std::map<std::string, std::string> values;
    std::set<std::string> groups;
    std::string topWords;
    for (const CliCommand& c : CliCommands()) {
        for (const CliOption& o : OptionsOf(c)) {
            if (!o.valueName.empty()) {
                // emplace keeps the first kind seen for a pattern, so an option shared by many
                // commands, such as --output, gets one case arm.
                values.emplace(Alternatives(Spellings(o)), o.complete);
            }
        }
        const std::string group = GroupOf(c);
        const std::string first = group.empty() ? c.path : group;
        // groups doubles as the set of first words already seen, so each group or ungrouped
        // command enters topWords once, in table order.
        if (groups.insert(first).second) {
            topWords += (topWords.empty() ? "" : " ") + first;
        }
    }
    std::string s =
        "# bash completion for tavin-cli, made by \"tavin-cli completion bash\".\n"
        "_tavin_cli() {\n"
        "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "    local i w cmd=\"\" nargs=0\n"
        "    COMPREPLY=()\n"
        "    # The command's words, past the options and their values.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        w=\"${COMP_WORDS[i]}\"\n"
        "        case \"$w\" in\n";
    std::string valueCase;
    for (const auto& [spellings, complete] : values) {
        valueCase += spellings + "|";
    }
    // Drops the "|" left after the last pattern by the loop above.
    valueCase.pop_back();
    // A value option makes the walk skip its value with ((i++)), so that the value is not mistaken
    // for a command word or an argument.
    s += "            " + valueCase + ") ((i++)) ;;\n";
    s += "            -*) ;;\n"
         "            *)\n"
         "                case \"$cmd\" in\n"
         "                    \"\") cmd=\"$w\" ;;\n";
    std::string groupCase;
    for (const CliCommand& c : CliCommands()) {
        const std::string group = GroupOf(c);
        // Each group name enters the pattern once; it is looked for with its quotes so that a name
        // inside another name is not taken as present.
        if (!group.empty() && groupCase.find("\"" + group + "\"") == std::string::npos) {
            groupCase += (groupCase.empty() ? "" : "|") + ("\"" + group + "\"");
        }
    }
    // When the first word is a group, the next word joins it, e.g. "log" then "dump" gives cmd
    // "log dump". Any later word counts as a positional argument.
    s += "                    " + groupCase + ") cmd=\"$cmd $w\" ;;\n";
    s += "                    *) ((nargs++)) ;;\n"
         "                esac ;;\n"
         "        esac\n"
         "    done\n"
         "    # The value of an option.\n"
         "    case \"$prev\" in\n";
    for (const auto& [spellings, complete] : values) {
        s += "        " + spellings + ") " + Offer(complete) + "; return ;;\n";
    }
    s += "    esac\n"
         "    local opts=\"\" words=\"\" args=\"\"\n"
         "    case \"$cmd\" in\n"
         "        \"\") words=\"" +
         topWords + "\"; opts=\"--port --ini --progress --help --version\" ;;\n";
    for (const std::string& group : groups) {
        std::string subs;
        for (const CliCommand& c : CliCommands()) {
            if (GroupOf(c) == group) {
                // substr drops the group and its space: "log dump" under "log" gives "dump".
                subs += (subs.empty() ? "" : " ") + c.path.substr(group.size() + 1);
            }
        }
        // A first word that is no command's group collects no subs and gets no case arm here.
        if (!subs.empty()) {
            s += "        \"" + group + "\") words=\"" + subs + "\"; opts=\"--help\" ;;\n";
        }
    }
    for (const CliCommand& c : CliCommands()) {
        std::string opts;
        for (const CliOption& o : OptionsOf(c)) {
            opts += (opts.empty() ? "" : " ") + Spellings(o);
        }
        s += "        \"" + c.path + "\") opts=\"" + opts + "\"";
        // Arguments are offered only while fewer than maxArgs have been typed; c.complete says
        // what they are.
        if (c.maxArgs > 0) {
            s += "; [[ $nargs -lt " + std::to_string(c.maxArgs) + " ]] && args=\"" + c.complete +
                 "\"";
        }
        s += " ;;\n";
    }
    s += "    esac\n"
         "    if [[ \"$cur\" == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
         "    elif [[ -n \"$words\" ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
         "    elif [[ \"$args\" == file ]]; then\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    elif [[ -n \"$args\" ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$args\" -- \"$cur\"))\n"
         "    fi\n"
         "}\n"
         "complete -o filenames -F _tavin_cli tavin-cli\n";
    return s;
}

} // namespace tavin
