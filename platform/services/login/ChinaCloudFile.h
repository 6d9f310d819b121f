#pragma once

#include <boost/describe/class.hpp>
#include <string>

// The record kept in the cloud profile; members are stored in this order.
struct ChinaCloudFile {
  int fileVersion = 0;
  std::string progressJson;
  std::string mandalaJson;
};
BOOST_DESCRIBE_STRUCT(ChinaCloudFile, (), (fileVersion, progressJson, mandalaJson))
