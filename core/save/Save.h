#pragma once

#include "core/save/StaticIDBehaviour.h"

// Base of components that keep a state record.
class Save : public StaticIDBehaviour {
 public:
  enum class LoadOrder { Movers = 0, Totem = 1, Character = 2 };

  // Set by each subclass when it wakes.
  LoadOrder loadOrder = LoadOrder::Movers;

  // Refreshes the state record from the component.
  virtual void UpdateSaveData() {}
  virtual void OnSave() = 0;
  virtual void OnLoad() = 0;
};
