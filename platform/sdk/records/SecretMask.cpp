#include "platform/sdk/records/SecretMask.h"

#include <algorithm>
#include <boost/json/value.hpp>
#include <map>
#include <vector>

#include "engine/json/JsonText.h"

namespace Pelm {

namespace {

constexpr std::size_t kNone = std::string_view::npos;
// Deeper than this the walk only skips brackets, so a hostile text cannot exhaust the stack; it lies beyond
// the nesting any of the SDK readers accepts, so every text they read is walked whole.
constexpr int kMaxDepth = 128;
// How many times JSON held in a string, inside JSON held in a string, is looked into.
constexpr int kMaxNesting = 4;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool LooksLikeJson(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
  return first != text.end() && (*first == '{' || *first == '[');
}

std::string QuotedMask() {
  std::string out;
  engine::AppendJsonString(out, kMaskedSecret);
  return out;
}

std::string MaskNested(std::string_view json, int nesting);

// Walks a text as JSON as far as it reads as JSON, noting which spans to replace.
class Masker {
 public:
  Masker(std::string_view text, int nesting) : _s(text), _nesting(nesting) {}

  std::string Run() {
    // The top level reads as the inside of an object, so members whose braces were lost still count.
    Members(0, true);
    std::string out;
    out.reserve(_s.size());
    std::size_t copied = 0;
    for (const auto& [begin, replacement] : _replacements) {
      out.append(_s.substr(copied, begin - copied));
      out += replacement.text;
      copied = replacement.end;
    }
    out.append(_s.substr(copied));
    return out;
  }

 private:
  struct Member {
    std::string key;
    std::size_t begin = kNone;  // the value's span
    std::size_t end = kNone;
    bool isString = false;
    std::string text;  // the value's content when it is a string
  };
  struct Replacement {
    std::size_t end;
    std::string text;
  };

  void SkipSpace() {
    while (_at < _s.size() && IsSpace(_s[_at])) ++_at;
  }

  void Value(int depth, Member* into) {
    SkipSpace();
    if (_at >= _s.size()) return;
    const std::size_t begin = _at;
    bool isString = false;
    std::string text;
    switch (_s[_at]) {
      case '{':
        if (depth >= kMaxDepth)
          SkipBalanced();
        else
          Object(depth);
        break;
      case '[':
        if (depth >= kMaxDepth)
          SkipBalanced();
        else
          Array(depth);
        break;
      case '"':
        String(text);
        isString = true;
        break;
      default:
        Scalar();
        break;
    }
    if (into != nullptr && _at > begin) {
      into->begin = begin;
      into->end = _at;
      into->isString = isString;
      into->text = std::move(text);
    }
  }

  void Object(int depth) {
    ++_at;
    Members(depth, false);
  }

  void Members(int depth, bool topLevel) {
    std::vector<Member> members;
    while (true) {
      SkipSpace();
      if (_at >= _s.size()) break;
      const char c = _s[_at];
      if (c == '}' || c == ']') {
        if (topLevel) {
          ++_at;
          continue;
        }
        if (c == '}') ++_at;  // a "]" closes whatever holds this object
        break;
      }
      if (c == ',') {
        ++_at;
        continue;
      }
      if (c != '"') {
        const std::size_t before = _at;
        Value(depth + 1, nullptr);
        if (_at == before) ++_at;
        continue;
      }
      Member member;
      String(member.key);
      SkipSpace();
      if (_at < _s.size() && _s[_at] == ':') {
        ++_at;
        Value(depth + 1, &member);
      }
      members.push_back(std::move(member));
    }
    Decide(members);
  }

  void Array(int depth) {
    ++_at;
    while (true) {
      SkipSpace();
      if (_at >= _s.size()) break;
      const char c = _s[_at];
      if (c == ']') {
        ++_at;
        break;
      }
      if (c == '}') break;
      if (c == ',') {
        ++_at;
        continue;
      }
      const std::size_t before = _at;
      Member element;
      Value(depth + 1, &element);
      if (_at == before) ++_at;
      MaskInside(element);
    }
  }

  // A string from its opening quote; one cut short runs to the end of the text.
  void String(std::string& content) {
    std::size_t i = _at + 1;
    bool closed = false;
    while (i < _s.size()) {
      if (_s[i] == '\\') {
        i += 2;
      } else if (_s[i] == '"') {
        ++i;
        closed = true;
        break;
      } else {
        ++i;
      }
    }
    i = std::min(i, _s.size());
    const std::string_view token = _s.substr(_at, i - _at);
    _at = i;
    const bool escaped = token.find('\\') != std::string_view::npos;
    if (closed && escaped) {
      boost::json::value decoded;
      std::string error;
      if (engine::ParseJson(token, decoded, error) && decoded.is_string()) {
        content.assign(decoded.get_string().data(), decoded.get_string().size());
        return;
      }
    }
    const std::string_view inner = token.substr(1, closed ? token.size() - 2 : std::string_view::npos);
    content.assign(inner);
  }

  void Scalar() {
    while (_at < _s.size()) {
      const char c = _s[_at];
      if (IsSpace(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"') break;
      ++_at;
    }
  }

  // Past one bracketed value without looking inside, strings kept whole.
  void SkipBalanced() {
    int open = 0;
    while (_at < _s.size()) {
      const char c = _s[_at];
      if (c == '"') {
        std::string ignored;
        String(ignored);
        continue;
      }
      ++_at;
      if (c == '{' || c == '[') {
        ++open;
      } else if (c == '}' || c == ']') {
        if (--open <= 0) return;
      }
    }
  }

  void Decide(const std::vector<Member>& members) {
    // A key/value pair is secret when any "key" names a secret; then every "value" is hidden.
    bool secretPair = false;
    for (const Member& member : members) {
      if (member.begin == kNone) continue;
      if ((member.key == "key" || member.key == "_key") && member.isString && IsSecretKey(member.text))
        secretPair = true;
      if (IsSecretKey(member.key)) {
        if (!(member.isString && member.text.empty())) Replace(member.begin, member.end, QuotedMask());
      } else {
        MaskInside(member);
      }
    }
    if (!secretPair) return;
    for (const Member& member : members)
      if (member.begin != kNone && (member.key == "value" || member.key == "_value") &&
          !(member.isString && member.text.empty()))
        Replace(member.begin, member.end, QuotedMask());
  }

  // A string value that holds JSON of its own is masked inside.
  void MaskInside(const Member& value) {
    if (value.begin == kNone || !value.isString || _nesting >= kMaxNesting || !LooksLikeJson(value.text)) return;
    std::string masked = MaskNested(value.text, _nesting + 1);
    if (masked == value.text) return;
    std::string quoted;
    engine::AppendJsonString(quoted, masked);
    Replace(value.begin, value.end, std::move(quoted));
  }

  // A replacement covers any made inside its span while the walk was in there.
  void Replace(std::size_t begin, std::size_t end, std::string text) {
    _replacements.erase(_replacements.lower_bound(begin), _replacements.lower_bound(end));
    _replacements[begin] = Replacement{end, std::move(text)};
  }

  std::string_view _s;
  int _nesting;
  std::size_t _at = 0;
  std::map<std::size_t, Replacement> _replacements;  // by where they begin
};

std::string MaskNested(std::string_view json, int nesting) { return Masker(json, nesting).Run(); }

}  // namespace

bool IsSecretKey(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  std::string_view key = lower;
  if (key == "token" || key == "pf_key" || key == "_pf_key") return true;
  return key.ends_with("_token");
}

std::string MaskedValue(std::string_view name, std::string_view value) {
  if (value.empty()) return std::string();
  if (IsSecretKey(name)) return std::string(kMaskedSecret);
  if (LooksLikeJson(value)) return MaskSecrets(value);
  return std::string(value);
}

std::string MaskSecrets(std::string_view json) { return MaskNested(json, 0); }

}  // namespace Pelm
