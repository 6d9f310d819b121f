/*
 * Enters the sensor, trigger and checkpoint types listed here into the shared reflection registry,
 * in one pass through RegisterTriggerTypes. An entry can carry a link to a base type and methods
 * under text names. A type names just its direct base, so the links form chains: ContinueButton
 * leads to WorldTapObject, then Trigger, then BaseTrigger and StaticIDBehaviour.
 */
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/CheckpointSequencer.h"
#include "logic/checkpoints/TriggerNode.h"
#include "logic/sensors/AIWalkerCharacterInVolume.h"
#include "logic/sensors/ChildAIStateSensor.h"
#include "logic/sensors/CrowSensor.h"
#include "logic/sensors/CumulativeSensor.h"
#include "logic/sensors/Lightbeam.h"
#include "logic/sensors/LogicSensors.h"
#include "logic/sensors/ProximitySensor.h"
#include "logic/sensors/StartSensor.h"
#include "logic/sensors/TriggerByValue.h"
#include "logic/sensors/VolumeSensors.h"
#include "logic/triggers/ContinueButton.h"
#include "logic/triggers/CumulativeTrigger_DEPRECATED.h"
#include "logic/triggers/EndLevelTrigger.h"
#include "logic/triggers/FloorTriggerAudio.h"
#include "logic/triggers/FloorTriggerVisuals.h"
#include "logic/triggers/LampFace.h"
#include "logic/triggers/LampObject.h"
#include "logic/triggers/SpamTrigger.h"
#include "logic/triggers/Trigger.h"
#include "logic/triggers/WorldTapObject.h"
#include "movers/mover/Mover.h"

using namespace GameLogic;

// The entries exist only after this function has run, so a lookup of these types has to come
// later.
void RegisterTriggerTypes() {
  TypeRegistry& types = TypeRegistry::Get();

  types.Register<Sensor>();
  types.Register<AndSensor>().Base<Sensor>();
  types.Register<OrSensor>().Base<Sensor>();
  types.Register<NotSensor>().Base<Sensor>();
  types.Register<StartSensor>().Base<Sensor>();
  types.Register<ProximitySensor>().Base<Sensor>();
  types.Register<VolumeDetector>();
  types.Register<MultiVolumeSensor>().Base<Sensor>();
  types.Register<AIWalkerCharacterInVolume>().Base<Sensor>();
  types.Register<CrowSensor>().Base<Sensor>();
  types.Register<ChildAIStateSensor>().Base<Sensor>();
  types.Register<Lightbeam>().Base<Sensor>();
  // The text is the key and the pointer is what it leads to. If the C++ method is renamed, the
  // text must stay as it is for stored calls to keep matching.
  types.Register<CumulativeSensor>().Base<Sensor>().Method("IncrementTrigger", &CumulativeSensor::IncrementTrigger);
  types.Register<TriggerByValue>().Base<Sensor>();

  // Names and parameter lists below are what stored calls in scene data name.
  types.Register<BaseTrigger>()
      .Base<StaticIDBehaviour>()
      .Method("ForceOnAction", &BaseTrigger::ForceOnAction)
      .Method("ForceOffAction", &BaseTrigger::ForceOffAction)
      .Method("EnableTrigger", &BaseTrigger::EnableTrigger)
      .Method("DisableTrigger", &BaseTrigger::DisableTrigger)
      .Method("IsTriggered", &BaseTrigger::IsTriggered);
  // The description of Trigger leaves its base list empty, so this link is where its parent is
  // stated; change it together with the class declaration.
  types.Register<Trigger>().Base<BaseTrigger>();
  types.Register<UIButtonTrigger>().Base<Trigger>().Method("OnButtonPressed", &UIButtonTrigger::OnButtonPressed);
  types.Register<WorldTapObject>().Base<Trigger>();
  types.Register<ContinueButton>().Base<WorldTapObject>().Method("Activate", &ContinueButton::Activate);
  types.Register<SpamTrigger>().Base<BaseTrigger>().Method("DoubleDisabled", &SpamTrigger::DoubleDisabled);
  types.Register<EndLevelTrigger>().Base<BaseTrigger>();
  // This entry has no base link. Its IncrementTrigger is separate from the method of the same name
  // on CumulativeSensor.
  types.Register<CumulativeTrigger_DEPRECATED>().Method("IncrementTrigger",
                                                         &CumulativeTrigger_DEPRECATED::IncrementTrigger);

  types.Register<FloorTriggerAudio>();
  types.Register<FloorTriggerVisuals>();
  types.Register<LampObject>();
  types.Register<LampFace>();

  // The checkpoint graph.
  types.Register<CheckpointSequencer>().Base<Sequencer>();
  // TaskNode, like Sequencer and Bookmark, is named here only as a base and gets no entry in this
  // function.
  types.Register<TriggerNode>().Base<TaskNode>();
  types.Register<CheckpointNode>().Base<Bookmark>();
}
