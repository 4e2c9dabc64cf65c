/*
 * Reads one on/off switch from a JSON settings file, with a strict parser that explains errors and
 * a loader that turns each of them into off.
 */
#include "agent-files/settings.h"

#include "agent-files/app_paths.h"
#include "agent-files/file_io.h"
#include "pallix_json/json.h"

namespace pallix::agent_files {

std::expected<AgentConfig, std::string> parse_config(std::string_view text) {
  json::ReadOptions options;
  options.unique_keys = {"enabled"};
  options.unique_keys_depth = 1;
  auto value = json::parse(text, options);
  if (!value) return std::unexpected(value.error().describe());
  if (!value->is_object()) return std::unexpected(std::string("the settings are not a JSON object"));
  AgentConfig config;
  // A missing member keeps the default of false, whereas one of another type, such as "true" in
  // quotes, is an error.
  if (const json::Value* enabled = value->find("enabled")) {
    if (!enabled->is_bool()) return std::unexpected(std::string("\"enabled\" is not true or false"));
    config.enabled = *enabled->as_bool();
  }
  return config;
}

bool load_config(const std::string& folder) {
  auto text = read_text_file(join_path(folder, kConfigFile));
  if (!text) return false;
  auto config = parse_config(*text);
  // After a parse error `config` tests false, so `enabled` is not looked at.
  return config && config->enabled;
}

}  // namespace pallix::agent_files
