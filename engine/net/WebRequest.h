#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One synchronous HTTP or HTTPS request. Other schemes are refused, servers' certificates are verified and
// redirects are not followed. Credentials travel only in the request: nothing here logs them.
struct WebRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent when not empty, or whenever the method is not GET
  // Basic credentials, sent with the first request (not after a challenge) when a user name is set.
  std::string username;
  std::string password;
};

struct WebResponse {
  bool answered = false;  // false: no response came (error says why)
  long statusCode = 0;
  std::string body;
  std::string error;
};

// Waits for the whole response.
WebResponse SendWebRequest(const WebRequest& request);

// The URL without its user part ("https://name:secret@host/" becomes "https://host/"), for log lines.
std::string UrlForLogs(std::string_view url);

}  // namespace engine
