#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

// A synchronous web request with a JSON body and basic authentication; nothing in play sends one. Credentials
// come from the stored settings, not from code, and never reach a log line.
class HttpRequest {
 public:
  static constexpr const char* GET = "GET";
  static constexpr const char* POST = "POST";
  static constexpr const char* PATCH = "PATCH";
  static constexpr const char* DELETE = "DELETE";

  HttpRequest(std::string url, std::string method);

  // The body is the text's bytes, sent as "application/json", which is also the accepted type.
  void SetJsonData(const std::string& json);
  // Sent with the first request, not after a challenge.
  void SetBasicAuthentication(std::string username, std::string password);
  // The credentials stored under the two keys of the settings store; false (logged by key name only) when
  // either is missing, and then none are sent.
  bool SetBasicAuthenticationFromSettings(std::string_view usernameKey, std::string_view passwordKey);

  // Waits for the response and keeps its whole body in responseText. False (logged) when no response came.
  bool Send();

  std::string responseText;
  long responseCode = 0;

 private:
  engine::WebRequest _request;
};
