/*
 * Collects a URL, method, JSON body and credentials in one request, sends it while the caller
 * waits and copies the answer into public fields. Body and credentials must be set before Send,
 * which uses the request as it stands and leaves it in place for another Send.
 */
#include "core/util/HttpRequest.h"

#include "core/logging/D.h"
#include "engine/storage/StoredSettings.h"

HttpRequest::HttpRequest(std::string url, std::string method) {
  _request.url = std::move(url);
  _request.method = std::move(method);
}

void HttpRequest::SetJsonData(const std::string& json) {
  _request.body = json;
  // Dropping the earlier pair first lets a second call replace the headers instead of sending them
  // twice.
  std::erase_if(_request.headers,
                [](const auto& header) { return header.first == "Content-Type" || header.first == "Accept"; });
  _request.headers.emplace_back("Content-Type", "application/json");
  _request.headers.emplace_back("Accept", "application/json");
}

void HttpRequest::SetBasicAuthentication(std::string username, std::string password) {
  _request.username = std::move(username);
  _request.password = std::move(password);
}

bool HttpRequest::SetBasicAuthenticationFromSettings(std::string_view usernameKey, std::string_view passwordKey) {
  using engine::StoredSettings;
  if (!StoredSettings::HasKey(usernameKey) || !StoredSettings::HasKey(passwordKey)) {
    D::Error("HttpRequest", "no credentials stored under", std::string(usernameKey), "and", std::string(passwordKey));
    // Clears credentials from an earlier call too, so a failed lookup cannot leave the previous
    // login on the request.
    SetBasicAuthentication({}, {});
    return false;
  }
  SetBasicAuthentication(StoredSettings::GetString(usernameKey), StoredSettings::GetString(passwordKey));
  return true;
}

bool HttpRequest::Send() {
  const engine::WebResponse response = engine::SendWebRequest(_request);
  responseText = response.body;
  responseCode = response.statusCode;
  // An HTTP error status still counts as an answer: a 404 returns true, and the caller has to look
  // at responseCode.
  if (!response.answered) {
    D::Error("HttpRequest", _request.method, engine::UrlForLogs(_request.url), "failed:", response.error);
    return false;
  }
  return true;
}
