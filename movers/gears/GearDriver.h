#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

class Mover;

// Couples an input mover to the output mover on its own object. Only the pairing is here so far: the
// input's lock rule asks whether the output is locked; the coupling itself comes with the gears.
class GearDriver : public Component {
 public:
  Ref<Mover> moverInput;
  Ref<Mover> moverOutput;  // the mover on this object when not authored

  Mover* GetOutput() const;
};

BOOST_DESCRIBE_STRUCT(GearDriver, (), (moverInput, moverOutput))
