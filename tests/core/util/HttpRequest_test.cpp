/*
 * Sends requests to a loopback server and inspects the raw text that arrived there, along with the
 * reply kept by the request. The tests cover JSON bodies, basic authentication read from the
 * stored settings, and failures with what they write to the log. Credentials and body are set on
 * the request before Send.
 */
#include "core/util/HttpRequest.h"

#include <boost/beast/core/detail/base64.hpp>

#include "engine/storage/StoredSettings.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDataRoot.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

using engine::StoredSettings;

// Every request goes to a server this test starts on 127.0.0.1.
class HttpRequestTest : public EngineTest {
 protected:
  // Looking for the name right after a line end keeps it from matching inside another header's
  // value. The 4 added to its length covers that line end and the colon and space. A header that
  // is absent gives an empty text, and the name must match in case.
  static std::string Header(const std::string& request, const std::string& name) {
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + 4 + name.size();
    return request.substr(start, request.find("\r\n", start) - start);
  }
  static std::string Body(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

  TempDataRoot root;
};

TEST_F(HttpRequestTest, AJsonBodyIsSentWithItsTypesAndLengthAndTheWholeReplyIsKept) {
  LoopbackHttpServer server(201, R"({"id":7,"note":"made"})");
  const std::string json = R"({"name":"Chapel","count":3})";
  // The body must be sent with DELETE too, not only with the methods that usually carry one.
  for (const char* method : {HttpRequest::POST, HttpRequest::PATCH, HttpRequest::DELETE}) {
    SCOPED_TRACE(method);
    HttpRequest request(server.Url("/runs"), method);
    request.SetJsonData(json);
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(request.responseText, R"({"id":7,"note":"made"})");
    EXPECT_EQ(request.responseCode, 201);
    const std::string sent = server.requests().back();
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(sent.rfind(std::string(method) + " /runs HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_EQ(Header(sent, "Content-Type"), "application/json");
    EXPECT_EQ(Header(sent, "Accept"), "application/json");
    EXPECT_EQ(Header(sent, "Content-Length"), std::to_string(json.size()));
    EXPECT_EQ(Body(sent), json);
  }
  HttpRequest get(server.Url("/runs/7"), HttpRequest::GET);
  ASSERT_TRUE(get.Send());
  EXPECT_EQ(server.requests().back().rfind("GET /runs/7 HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HttpRequestTest, CredentialsFromTheSettingsGoWithTheFirstRequest) {
  StoredSettings::SetString("Upload_User", "tester");
  // The password contains a colon on purpose. In basic authentication the first colon ends the
  // user name, and later ones belong to the password.
  StoredSettings::SetString("Upload_Password", "s3cret:word");
  LoopbackHttpServer server;
  HttpRequest request(server.Url(), HttpRequest::POST);
  ASSERT_TRUE(request.SetBasicAuthenticationFromSettings("Upload_User", "Upload_Password"));
  request.SetJsonData("{}");
  ASSERT_TRUE(request.Send());
  // A client that waits for a 401 reply before it sends credentials would need two requests.
  ASSERT_EQ(server.requests().size(), 1u);  // no challenge first
  const std::string plain = "tester:s3cret:word";
  // The first size is what the encoder may need; it returns the count it wrote, and the text is
  // cut to that.
  std::string encoded(boost::beast::detail::base64::encoded_size(plain.size()), '\0');
  encoded.resize(boost::beast::detail::base64::encode(encoded.data(), plain.data(), plain.size()));
  EXPECT_EQ(Header(server.requests()[0], "Authorization"), "Basic " + encoded);
}

TEST_F(HttpRequestTest, MissingCredentialsAreNamedByTheirKeysAndNoneAreSent) {
  StoredSettings::SetString("Upload_User", "tester");
  LoopbackHttpServer server;
  HttpRequest request(server.Url(), HttpRequest::GET);
  LogCapture capture;
  EXPECT_FALSE(request.SetBasicAuthenticationFromSettings("Upload_User", "Upload_Password"));
  EXPECT_TRUE(capture.Contains("Upload_Password")) << capture.Dump();
  // The request can still be sent after the refusal. It then has no Authorization header at all,
  // not one with half the credentials.
  ASSERT_TRUE(request.Send());
  EXPECT_EQ(Header(server.requests()[0], "Authorization"), "");
}

// A request that gets no answer is logged without the credentials, whether they came from the settings or
// from the address.
TEST_F(HttpRequestTest, AFailedRequestIsLoggedWithoutItsCredentials) {
  StoredSettings::SetString("Upload_User", "tester");
  StoredSettings::SetString("Upload_Password", "hunter2");
  std::string closedUrl;
  {
    // The server lives only in this block. Once it is gone its address remains as text, and a
    // request to it gets no answer.
    LoopbackHttpServer server;
    closedUrl = server.Url("/gone");
  }
  // Cutting 7 characters removes the scheme and its slashes, so that the user part can be put in
  // front of the host.
  const std::string withUserPart = "http://tester:hunter2@" + closedUrl.substr(7);
  for (const std::string& url : {closedUrl, withUserPart}) {
    HttpRequest request(url, HttpRequest::POST);
    request.SetBasicAuthenticationFromSettings("Upload_User", "Upload_Password");
    LogCapture capture;
    EXPECT_FALSE(request.Send());
    EXPECT_TRUE(request.responseText.empty());
    // The path must stay in the log, so that the failed request can still be recognised.
    EXPECT_TRUE(capture.Contains("/gone failed:")) << capture.Dump();
    EXPECT_FALSE(capture.Contains("hunter2")) << capture.Dump();
  }
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsAreSpoken) {
  HttpRequest request("file:///etc/hostname", HttpRequest::GET);
  LogCapture capture;
  EXPECT_FALSE(request.Send());
  EXPECT_TRUE(request.responseText.empty());
  // Only the user part is removed; port, path and query stay.
  EXPECT_EQ(engine::UrlForLogs("https://name:pw@example.invalid:8443/a?b=c"), "https://example.invalid:8443/a?b=c");
  // An @ after the first slash of the path belongs to the path, so nothing may be cut here.
  EXPECT_EQ(engine::UrlForLogs("https://example.invalid/x@y"), "https://example.invalid/x@y");
}

}  // namespace
