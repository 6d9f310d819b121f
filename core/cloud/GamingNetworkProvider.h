#pragma once

#include <memory>
#include <string>

#include "core/cloud/CloudStorage.h"
#include "core/cloud/Multicast.h"

// A platform gaming network: sign-in, and the cloud storage it offers.
class GamingNetworkProvider {
 public:
  virtual ~GamingNetworkProvider() = default;

  bool isInitialized() const { return initialized; }
  Multicast<bool> OnAuthenticated;  // the result of a sign-in
  std::shared_ptr<CloudStorage> cloudStorage;

  virtual void Init(const std::string& name) = 0;  // the service object's name
  virtual void Authenticate() = 0;
  virtual bool IsAuthenticated() = 0;
  virtual bool CanSaveToCloud() = 0;
  virtual void SignOut() = 0;

 protected:
  bool initialized = false;
};

// The provider of this edition: it never initialises, so nothing signs in and the cloud stays closed.
class DummyNetworkProvider : public GamingNetworkProvider {
 public:
  void Init(const std::string& name) override { (void)name; }
  void Authenticate() override { OnAuthenticated.Invoke(false); }
  bool IsAuthenticated() override { return false; }
  bool CanSaveToCloud() override { return false; }
  void SignOut() override {}
};
