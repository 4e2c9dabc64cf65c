/*
 * Carries out one pallix-agent command and returns its status code. run settles help, unknown
 * commands and the number of arguments from the command table, then finds the data folder and
 * passes it to the function for the command. Those functions read or change the settings through
 * helpers and turn the outcome into text: results go to out, and failures that change the status
 * code go to err. Settings files that cannot be used are reported on out by status and show_log,
 * which still return kOk.
 */
#include "cli.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "agent-files/activity_log.h"
#include "agent-files/app_paths.h"
#include "agent-files/file_io.h"
#include "agent-files/folders.h"
#include "agent-files/reach.h"
#include "agent-files/settings.h"
#include "bookmarks/bookmark.h"
#include "folder_argument.h"
#include "log_table.h"
#include "pallix_json/json.h"
#include "settings_files.h"

namespace pallix::cli {
namespace {

// The results of run: kMisused stands for a wrong command line, kFailed for a correct one that
// could not be carried out.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kMisused = 2;

// One row of the command table. run checks the operand count against it, and both help texts are
// printed from it.
struct Command {
  int operands;  // how many arguments besides the command's name
  const char* usage;
  const char* help;
};

using CommandTable = std::vector<std::pair<std::string_view, Command>>;

// In the order a new user needs them.
const CommandTable& commands() {
  // Built once, on first use. A row added here also needs its own branch at the end of run.
  static const CommandTable table = {
      {"status",
       {0, "pallix-agent status",
        "Shows whether assistants may use Pallix, the folders they can use (and whether each\n"
        "grant still leads to its folder), and where the settings are kept.\n"}},
      {"on",
       {0, "pallix-agent on",
        "Lets AI assistants use Pallix on this computer. Takes effect at the assistant's next call.\n"}},
      {"off",
       {0, "pallix-agent off", "Stops AI assistants from using Pallix. Takes effect at the assistant's next call.\n"}},
      {"grant",
       {1, "pallix-agent grant FOLDER",
        "Lets assistants use FOLDER and everything in it, in addition to Downloads.\n"
        "A relative FOLDER is taken from the current folder. The grant follows this very\n"
        "folder: if it is replaced by another of the same name, grant it again.\n"}},
      {"revoke",
       {1, "pallix-agent revoke FOLDER",
        "Takes FOLDER off the folders assistants can use. Downloads always stays usable.\n"}},
      {"log",
       {0, "pallix-agent log", "Shows the most recent tool calls that ran the conversion engine, newest first.\n"}},
      {"config",
       {0, "pallix-agent config",
        "Prints the JSON that registers pallix-mcp with an MCP client such as an assistant app.\n"}},
  };
  return table;
}

void overview(std::ostream& out) {
  out << "Usage: pallix-agent COMMAND [--help]\n\n"
         "Settings for AI assistants that use Pallix through pallix-mcp.\n\nCommands:\n";
  for (const auto& [name, command] : commands()) out << "  " << command.usage << "\n";
  out << "\nRun 'pallix-agent COMMAND --help' for more about a command.\n";
}

bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Tries the grant step by step, as decoding, resolving and getting access can each fail for a
// reason of its own, and the first failure is the one shown. A folder that has moved is still
// usable, so its new path is given and not an error.
std::string folder_state(const agent_files::GrantedFolder& granted) {
  auto bookmark = bookmarks::Bookmark::from_base64(granted.bookmark);
  if (!bookmark) return "not usable: " + bookmarks::describe(bookmark.error());
  auto resolved = bookmark->resolve();
  if (!resolved) return "not usable: " + bookmarks::describe(resolved.error());
  if (auto access = resolved->access_retained(); !access) return "not usable: " + bookmarks::describe(access.error());
  if (resolved->path != granted.path) return "usable, now at " + resolved->path;
  return "usable";
}

int status(const std::string& data_dir, const Context& context, std::ostream& out) {
  out << "Assistant access: " << (agent_files::load_config(data_dir) ? "on" : "off (turn it on with: pallix-agent on)")
      << "\n";
  const std::string config_path = agent_files::join_path(data_dir, agent_files::kConfigFile);
  // The line above says off both for a switched-off setting and for a file that cannot be parsed.
  // Parsing the text again here brings out the reason in the second case.
  if (auto text = agent_files::read_text_file(config_path)) {
    if (auto config = agent_files::parse_config(*text); !config)
      out << "  (" << config_path << " cannot be used, so access counts as off: " << config.error() << ")\n";
  }
  out << "Data folder: " << data_dir << "\n";
  out << "Folders your assistant can use:\n";
  out << "  " << agent_files::downloads_root(context.home) << "  (Downloads, always)\n";
  const std::string list_path = agent_files::join_path(data_dir, agent_files::kFoldersFile);
  auto text = agent_files::read_text_file(list_path);
  if (!text) return kOk;  // no grants yet
  auto folders = agent_files::parse_folders(*text);
  // A list that cannot be parsed is no failure of the command: the state is shown and the status
  // stays kOk.
  if (!folders) {
    out << "  (" << list_path << " cannot be used, so no other folder is granted: " << folders.error() << ")\n";
    return kOk;
  }
  for (const auto& granted : *folders) out << "  " << granted.path << "  (" << folder_state(granted) << ")\n";
  return kOk;
}

int switch_access(const std::string& data_dir, bool on, std::ostream& out, std::ostream& err) {
  if (auto done = set_access(data_dir, on); !done) {
    err << "pallix-agent: " << done.error() << "\n";
    return kFailed;
  }
  out << "Assistant access is " << (on ? "on" : "off") << ".\n";
  return kOk;
}

int grant(const std::string& data_dir, const std::string& argument, const Context& context, std::ostream& out,
          std::ostream& err) {
  // The folder has to exist, and the path stored and printed is the one existing_folder returns,
  // not the argument as typed.
  auto folder = existing_folder(argument, context.cwd);
  if (!folder) {
    err << "pallix-agent: " << folder.error() << "\n";
    return kFailed;
  }
  auto outcome = grant_folder(data_dir, *folder);
  if (!outcome) {
    err << "pallix-agent: " << outcome.error() << "\n";
    return kFailed;
  }
  // Granting a folder twice is allowed; the wording tells the user that the existing grant was
  // renewed.
  out << (*outcome == GrantOutcome::Added ? "Granted " : "Granted again, with a fresh bookmark: ") << *folder << "\n";
  return kOk;
}

// Removes the grants that match one of the candidate paths. The messages name the first candidate,
// the absolute form of what was typed, even if the real path made the match.
int revoke(const std::string& data_dir, const std::string& argument, const Context& context, std::ostream& out,
           std::ostream& err) {
  // The folder may be gone already; match the path as written and, when it
  // still exists, its real path too.
  std::vector<std::string> candidates{absolute_path(argument, context.cwd)};
  if (auto real = existing_folder(argument, context.cwd)) candidates.push_back(*real);
  auto removed = revoke_folder(data_dir, candidates);
  if (!removed) {
    err << "pallix-agent: " << removed.error() << "\n";
    return kFailed;
  }
  // No match counts as a failure, so a mistyped path is not taken for a successful revocation.
  if (*removed == 0) {
    err << "pallix-agent: " << candidates.front() << " is not among the granted folders (see pallix-agent status)\n";
    return kFailed;
  }
  out << "Revoked " << candidates.front() << "\n";
  return kOk;
}

int show_log(const std::string& data_dir, std::ostream& out) {
  const std::string path = agent_files::join_path(data_dir, agent_files::kLogFile);
  auto text = agent_files::read_text_file(path);
  // A log that cannot be read and one without entries give the same message, and neither is a
  // failure.
  if (!text) {
    out << "No tool calls recorded yet.\n";
    return kOk;
  }
  auto entries = agent_files::parse_log(*text);
  if (!entries) {
    out << path << " cannot be read (" << entries.error() << "); the next recorded call starts it afresh.\n";
    return kOk;
  }
  if (entries->empty()) out << "No tool calls recorded yet.\n";
  else out << log_table(*entries);
  return kOk;
}

int config(const Context& context, std::ostream& out) {
  // The server is expected next to this program, so its path is built from the folder of
  // context.self. No check is made that the file is there.
  const auto folder = agent_files::parent_path(context.self);
  const std::string server = agent_files::join_path(folder.value_or(""), "pallix-mcp");
  json::Value snippet = json::Object{
      {"mcpServers", json::Object{{"pallix", json::Object{{"command", server}, {"args", json::Array{}}}}}}};
  out << json::write_indented(snippet) << "\n";
  return kOk;
}

}  // namespace

int run(const std::vector<std::string>& args, const Context& context, std::ostream& out, std::ostream& err) {
  if (args.empty() || is_help(args[0]) || args[0] == "help") {
    // The same text serves two cases: asked for, it goes to out with kOk; shown because no command
    // was given, it goes to err with kMisused.
    overview(args.empty() ? err : out);
    return args.empty() ? kMisused : kOk;
  }
  const auto found =
      std::find_if(commands().begin(), commands().end(), [&](const auto& entry) { return entry.first == args[0]; });
  if (found == commands().end()) {
    err << "pallix-agent: unknown command '" << args[0] << "'\n\n";
    overview(err);
    return kMisused;
  }
  const Command& command = found->second;
  // Comes before the count of arguments, so that grant --help works without a folder. It also
  // means that a folder called --help has to be written as ./--help.
  if (std::any_of(args.begin() + 1, args.end(), is_help)) {
    out << "Usage: " << command.usage << "\n\n" << command.help;
    return kOk;
  }
  // Past this check args[1] exists for grant and revoke, which use it below without looking.
  if (static_cast<int>(args.size()) - 1 != command.operands) {
    err << "pallix-agent: " << args[0] << (command.operands == 0 ? " takes no arguments" : " needs one folder")
        << "\nUsage: " << command.usage << "\n";
    return kMisused;
  }
  // Handled before the data folder is looked up, because config does not use it and so works
  // without HOME.
  if (args[0] == "config") return config(context, out);

  const auto data_dir = agent_files::app_data_dir(context.home);
  if (!data_dir) {
    err << "pallix-agent: HOME is not set, so there is no agent data folder\n";
    return kFailed;
  }
  if (args[0] == "status") return status(*data_dir, context, out);
  if (args[0] == "on" || args[0] == "off") return switch_access(*data_dir, args[0] == "on", out, err);
  if (args[0] == "grant") return grant(*data_dir, args[1], context, out, err);
  if (args[0] == "revoke") return revoke(*data_dir, args[1], context, out, err);
  // The table lookup leaves log as the one command still possible here. A new command without a
  // branch above would end up showing the log.
  return show_log(*data_dir, out);
}

}  // namespace pallix::cli
