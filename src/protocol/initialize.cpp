/*
 * Builds the handshake result from fixed values, with the protocol version as the only part that
 * depends on the request.
 */
#include "protocol/initialize.h"

#include <string>

namespace pallix::protocol {

json::Value initialize_result(const json::Value& params) {
  const json::Value* asked = params.find("protocolVersion");
  const std::string* version = asked ? asked->as_string() : nullptr;

  json::Object capabilities;
  // The empty object announces that tools are offered, with no optional features declared.
  capabilities.emplace("tools", json::Object{});
  json::Object server_info;
  server_info.emplace("name", "pallix");
  server_info.emplace("version", "0.2.15");

  json::Object result;
  result.emplace("capabilities", std::move(capabilities));
  result.emplace("instructions",
                 "Pallix converts PDFs to Excel and Word on this computer and checks each table's printed "
                 "totals against its rows. Nothing is uploaded.");
  // An empty string is still a string and is echoed; a number such as 7 is not, so the reply then
  // says "2025-06-18".
  result.emplace("protocolVersion", version ? *version : std::string(kProtocolVersion));
  result.emplace("serverInfo", std::move(server_info));
  return result;
}

}  // namespace pallix::protocol
