#pragma once

#include <boost/describe.hpp>

#include "core/services/Service.h"
#include "movers/drivers/InputConfigs.h"

// The scene's default handle settings, for handles that have none of their own.
class SettingsService : public Service<SettingsService> {
 public:
  Ref<RotateInputConfig> rotateInputConfig;
  Ref<DragInputConfig> dragInputConfig;
};

BOOST_DESCRIBE_STRUCT(SettingsService, (), (rotateInputConfig, dragInputConfig))
