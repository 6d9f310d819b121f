#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/BookmarkTouchDriver.h"
#include "logic/SequencerService.h"
#include "logic/nodes/BookmarkRunner.h"
#include "logic/nodes/ConditionalStop.h"
#include "logic/nodes/Sequencer.h"
#include "logic/nodes/Socket.h"

using namespace GameLogic;

void RegisterLogicTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<Node>().Base<StaticIDBehaviour>();
  types.Register<TaskNode>().Base<Node>();
  types.Register<Bookmark>().Base<TaskNode>();
  types.Register<ConditionalStop>().Base<TaskNode>();
  types.Register<Socket>();
  types.Register<Noodle>();
  types.Register<Sequencer>().Base<StaticIDBehaviour>();
  types.Register<LogicNode>().Method("Evaluate", &LogicNode::Evaluate);
  types.Register<BookmarkRunner>().Method("RunBookmark", &BookmarkRunner::RunBookmark);
  types.Register<BookmarkTouchDriver>();
  types.Register<SequencerService>()
      .Method("PlayFromBookmark", &SequencerService::PlayFromBookmark, {"bookmark"})
      .Method("Stop", &SequencerService::Stop)
      .Method("StopAndContinueFromBookmark", &SequencerService::StopAndContinueFromBookmark, {"bookmark"});
}
