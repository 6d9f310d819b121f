#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

// One saved game of the network's cloud storage; in plug-in messages it travels as the JSON of these
// members, in this order.
class CloudSavedGame {
 public:
  std::string name;
  std::string lastModified;  // seconds since 1970-01-01, as decimal text
  std::string content;
  bool conflict = false;
  bool isBusy = false;
  std::string lastErrorMessage;
  std::string localSavePath;

  CloudSavedGame() = default;
  explicit CloudSavedGame(std::string savedGameName) : name(std::move(savedGameName)) {}
  CloudSavedGame(std::string savedGameName, std::string modified)
      : name(std::move(savedGameName)), lastModified(std::move(modified)) {}

  void Reset();
  // Through the gaming-network service.
  void Load();
  void Save();
  void Delete();
};
BOOST_DESCRIBE_STRUCT(CloudSavedGame, (),
                      (name, lastModified, content, conflict, isBusy, lastErrorMessage, localSavePath))

// The form of a fetch response.
struct CloudSavedGameContainer {
  std::vector<CloudSavedGame> savedGames;
};
BOOST_DESCRIBE_STRUCT(CloudSavedGameContainer, (), (savedGames))
