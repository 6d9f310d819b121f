#pragma once

#include <string>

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
  // The component's stored fields as compact JSON (those of its registered type and bases).
  virtual std::string SaveToJson() const;
  // Applies such JSON over the component; members it lacks keep their values. False (logged) when the
  // text is not JSON or the type is not registered.
  virtual bool LoadFromJson(const std::string& json);
};
