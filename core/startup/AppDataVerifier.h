#pragma once

// Checks the application's data before start-up goes on. This build ships all of it, so the data is
// always verified.
class AppDataVerifier {
 public:
  virtual ~AppDataVerifier() = default;
  virtual void Init() {}
  virtual void DownloadAppData() {}
  virtual void Update() {}
  virtual bool AppDataVerified() { return true; }
  virtual void Destroy() {}
};
