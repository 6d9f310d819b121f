/*
 * Checks analytics from the event records down to the back ends that receive them. A record's
 * PostEvent() hands its name and its keys with their values to the one provider set on
 * GameAnalytics, and the logging provider turns that into a line the tests can compare. The
 * back-end tests skip the records and call providers directly, starting a session first, since
 * some of them drop what arrives before it.
 */
#include "platform/services/analytics/AnalyticsEvents.h"

#include <functional>
#include <memory>

#include "core/ContentTypes.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/services/analytics/BriselAnalyticsProvider.h"
#include "platform/services/analytics/DebugAnalyticsProvider.h"
#include "platform/services/analytics/EngineAnalyticsProvider.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "platform/services/analytics/LoggingAnalyticsProvider.h"
#include "platform/services/analytics/OrrinetButtonAnalytics.h"
#include "platform/services/analytics/PluginAnalyticsProviderAndroid.h"
#include "support/EngineTest.h"

namespace {

// Lines from the logging back end, after the frame number.
std::vector<std::string> AnalyticsLines(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogEntry& entry : log.entries()) {
    // Entries without the marker are skipped, and cutting at it removes the frame number, which
    // would differ from run to run.
    const std::size_t at = entry.text.find("Analytics ");
    if (at != std::string::npos) lines.push_back(entry.text.substr(at));
  }
  return lines;
}

class AnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The provider is shared through static state, so each test installs its own; this also
    // restores one after the test that sets it to null.
    GameAnalytics::SetProvider(std::make_unique<LoggingAnalyticsProvider>());
  }
};

// Each record's event name and keys, in the order the back end receives them.
TEST_F(AnalyticsTest, EveryRecordPostsItsKeysInOrder) {
  // One record to post and the exact line it must give, so a renamed, missing or reordered key
  // fails the comparison.
  struct Case {
    std::function<void()> post;
    std::string line;
  };
  ScreenshotModeEnabledEvent enabled;
  enabled.levelName = "L";
  enabled.chunkName = "C";
  enabled.sceneName = "S";
  enabled.cameraTargetName = "T";
  ScreenshotTakenEvent taken;
  taken.levelName = "L";
  taken.imageSource = ScreenshotModeEnabledEvent::ImageSource::MandalaView;
  // The nearest float lies just below 1.005, so two decimals give 1.00 and not 1.01. The zoom
  // keeps both decimals, as 2.50 below shows, while other numbers print without trailing zeros.
  taken.zoomLevel = 1.005f;
  taken.captureSize = ScreenshotTakenEvent::CaptureSize::Square;
  ScreenshotSharedEvent shared;
  shared.zoomLevel = 2.5f;
  shared.sharedOn = "Gallery";
  shared.shareResult = ScreenshotSharedEvent::ShareResult::Failure;

  // Chunk completion and performance join level and chunk as Level1_Bridge, while the level flow
  // record sends the chunk name as given. Fields left unset still send their key, with nothing
  // after the equals sign. The lambdas capturing by reference use the three records above, which
  // outlive the loop.
  const std::vector<Case> cases = {
      {[] { LevelCompleteEvent{"Level1", 12.5f, 13, 2, true, 0.75f}.PostEvent(); },
       "Analytics LEVELCOMPLETE LevelName=Level1 RawTimeMins=12.5 RoundedTime=13 NumTimesCompletedBefore=2 "
       "HeadPhonesOn=True AudioVolume=0.75"},
      {[] { LevelFlowEvent{"Level1", "Chunk2", LevelFlowEvent::EventType::Resume}.PostEvent(); },
       "Analytics LEVELFLOW LevelName=Level1 ChunkName=Chunk2 EventType=Resume"},
      {[] { ChunkCompleteEvent{"Level1", "Bridge", 0.1f, 0, 0, false, 1.0f}.PostEvent(); },
       "Analytics CHUNKCOMPLETE LevelName=Level1 ChunkName=Level1_Bridge RawTimeMins=0.1 RoundedTime=0 "
       "NumTimesCompletedBefore=0 HeadPhonesOn=False AudioVolume=1"},
      {[] { ChunkPerformanceEvent{"Level1", "Bridge", 59.5f}.PostEvent(); },
       "Analytics CHUNKPERFORMANCE LevelName=Level1 ChunkName=Level1_Bridge AverageFps=59.5"},
      {[] { VisitPageEvent{"Level1", "Credits", "https://example.org/c"}.PostEvent(); },
       "Analytics VISITPAGE LevelName=Level1 PageName=Credits PageUrl=https://example.org/c"},
      {[] {
         // Three different languages, so that swapping any two of the fields would show in the
         // line.
         ChangeLanguageEvent{TextLanguage::ChineseSimplified, TextLanguage::English, TextLanguage::ChineseStarJirn}
             .PostEvent();
       },
       "Analytics CHANGELANGUAGE DeviceLanguage=ChineseSimplified OriginalLanguage=English NewLanguage=ChineseStarJirn"},
      {[] { ResetPlayerProgressEvent{}.PostEvent(); }, "Analytics RESETPLAYERPROGRESS"},
      {[] { AudioMuteStateEvent{false}.PostEvent(); }, "Analytics AUDIOMUTESTATE IsAudioOn=False"},
      {[&] { enabled.PostEvent(); },
       "Analytics SCREENSHOTMODEENABLED LevelName=L ChunkName=C SceneName=S CameraTargetName=T ImageSource=PauseMenu"},
      {[&] { taken.PostEvent(); },
       "Analytics SCREENSHOTTAKEN LevelName=L ChunkName= SceneName= CameraTargetName= ImageSource=MandalaView "
       "ZoomLevel=1.00 CaptureSize=Square"},
      {[&] { shared.PostEvent(); },
       "Analytics SCREENSHOTSHARED LevelName= ChunkName= SceneName= CameraTargetName= ImageSource=PauseMenu "
       "ZoomLevel=2.50 CaptureSize=FullScreen SharedOn=Gallery ShareResult=Failure"},
      {[] { OrrinetClickOnPetitionLinkEvent{}.PostEvent(); }, "Analytics ORRINET_CLICK_ON_PETITION"},
      {[] { OrrinetOpenContentEvent{}.PostEvent(); }, "Analytics ORRINET_OPEN_CONTENT"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the comparison also proves that one post gives exactly one
    // line.
    LogCapture log;
    c.post();
    EXPECT_EQ(AnalyticsLines(log), std::vector<std::string>{c.line});
  }
}

TEST_F(AnalyticsTest, ANewScreenshotRecordIsFromThePauseMenuAtZoomOne) {
  const ScreenshotTakenEvent taken;
  EXPECT_EQ(taken.imageSource, ScreenshotModeEnabledEvent::ImageSource::PauseMenu);
  EXPECT_EQ(taken.zoomLevel, 1.0f);
  EXPECT_TRUE(taken.levelName.empty());
}

TEST_F(AnalyticsTest, WithNoBackEndEventsGoNowhere) {
  // A null provider is allowed: posting and setting the user id must neither fail nor log.
  GameAnalytics::SetProvider(nullptr);
  LogCapture log;
  LevelFlowEvent{"Level1", "", LevelFlowEvent::EventType::Quit}.PostEvent();
  ResetPlayerProgressEvent{}.PostEvent();
  GameAnalytics::SetUserId("someone");
  EXPECT_TRUE(log.entries().empty()) << log.Dump();
}

TEST_F(AnalyticsTest, TheSpecialChaptersButtonsPostTheirEvents) {
  // The lookup by type name below depends on this registration.
  RegisterContentTypes();
  auto* buttons = Make("Buttons")->AddComponent<OrrinetButtonAnalytics>();
  const TypeInfo* type = TypeRegistry::Get().Find("OrrinetButtonAnalytics");
  ASSERT_NE(type, nullptr);
  LogCapture log;
  for (const char* name : {"SendClickOnPetitionLink", "SendOpenContentEvent"}) {
    // The methods are found and called by name with an empty argument list, so renaming one or
    // giving it parameters breaks this test.
    const MethodInfo* method = TypeRegistry::Get().FindMethod(*type, name, {});
    ASSERT_NE(method, nullptr) << name;
    EXPECT_TRUE(method->invoke(*buttons, {}).called);
  }
  EXPECT_EQ(AnalyticsLines(log),
            (std::vector<std::string>{"Analytics ORRINET_CLICK_ON_PETITION", "Analytics ORRINET_OPEN_CONTENT"}));
}

TEST(AnalyticsBackEnds, TheEngineServiceGetsOneSessionStartAndKeyedData) {
  // The service keeps its sent events in static state, so it is cleared before the test and again
  // after it.
  engine::AnalyticsService::Reset();
  EngineAnalyticsProvider provider;
  provider.StartSession("app");
  provider.StartSession("app");
  provider.SetUserId("user-7");
  // An event whose list of values is empty is not sent at all, whereas LogEvent() sends a name
  // without data. With the single session start that makes three events in total.
  provider.LogEventWithVars("EMPTY", {});
  provider.LogEvent("PLAIN");
  LogCapture log;
  // Values are read in pairs of key and value. The later A replaces the first, giving A=3 and B=2,
  // and the last key has no partner, so it is dropped with a warning.
  provider.LogEventWithVars("KEYED", {"A", "1", "B", "2", "A", "3", "Dangling"});
  const auto& sent = engine::AnalyticsService::sentEvents();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].name, "SessionStarted");
  EXPECT_EQ(sent[1].name, "PLAIN");
  EXPECT_TRUE(sent[1].data.empty());
  EXPECT_EQ(sent[2].name, "KEYED");
  EXPECT_EQ(sent[2].data, (std::vector<std::pair<std::string, std::string>>{{"A", "3"}, {"B", "2"}}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "drops key Dangling"), 1u);
  EXPECT_EQ(engine::AnalyticsService::userId(), "user-7");
  EXPECT_TRUE(provider.isInitialised());
  engine::AnalyticsService::Reset();
}

// The platform class as the plug-in back end calls it.
class RecordingPluginClass : public AnalyticsPluginClass {
 public:
  // Holds a reference because the provider owns this object; the test's own list must outlive
  // both.
  explicit RecordingPluginClass(std::vector<std::string>& calls) : _calls(calls) {}
  void CallStatic(std::string_view method, std::string_view argument) override {
    _calls.push_back(std::string(method) + "(" + std::string(argument) + ")");
  }

 private:
  std::vector<std::string>& _calls;
};

TEST(AnalyticsBackEnds, ThePlugInJoinsTheNameAndValuesWithCommas) {
  std::vector<std::string> calls;
  // The provider takes a factory instead of an object, since it makes the class only when a
  // session starts. The event logged before that is lost, not kept for later.
  PluginAnalyticsProviderAndroid provider([&] { return std::make_unique<RecordingPluginClass>(calls); });
  provider.LogEvent("EARLY");  // the class is bound by startSession
  provider.StartSession("app-id");
  provider.SetUserId("u");
  provider.LogEvent("PLAIN");
  // Name and values become one argument, joined as they stand: the comma inside a,b is passed on
  // like the separators.
  provider.LogEventWithVars("LEVELFLOW", {"LevelName", "L1", "ChunkName", "a,b", "EventType", "Quit"});
  EXPECT_EQ(calls, (std::vector<std::string>{"startSession(app-id)", "setUserId(u)", "logEvent(PLAIN)",
                                              "logEventWithParams(LEVELFLOW,LevelName,L1,ChunkName,a,b,EventType,Quit)"}));

  PluginAnalyticsProviderAndroid unbound;  // no platform side here
  unbound.StartSession("app-id");
  EXPECT_FALSE(unbound.isInitialised());
}

// Records what reaches it, for the composite back end.
class RecordingProvider : public AnalyticsProvider {
 public:
  // The tag tells the providers apart in the shared list, which therefore also shows the order in
  // which they were called.
  RecordingProvider(std::vector<std::string>& calls, std::string tag) : _calls(calls), _tag(std::move(tag)) {}
  void StartSession(const std::string& appId) override { _calls.push_back(_tag + " start " + appId); }
  void SetUserId(const std::string& userId) override { _calls.push_back(_tag + " user " + userId); }
  void LogEvent(const std::string& name) override { _calls.push_back(_tag + " " + name); }
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override {
    // Records only how many values arrived, which is enough to see that they were passed on.
    _calls.push_back(_tag + " " + name + " " + std::to_string(values.size()));
  }

 private:
  std::vector<std::string>& _calls;
  std::string _tag;
};

// Calls made before the session are dropped, not queued: neither early call turns up in the later
// list. After that each call reaches every provider in the order they were added, a before b.
TEST(AnalyticsBackEnds, TheCompositeDropsEverythingUntilItsSessionStarts) {
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<AnalyticsProvider>> providers;
  providers.push_back(std::make_unique<RecordingProvider>(calls, "a"));
  providers.push_back(std::make_unique<RecordingProvider>(calls, "b"));
  BriselAnalyticsProvider composite(std::move(providers));
  composite.LogEvent("EARLY");
  composite.SetUserId("early");
  EXPECT_TRUE(calls.empty());
  composite.StartSession("app");
  composite.LogEventWithVars("E", {"K", "V"});
  composite.SetUserId("u");
  EXPECT_EQ(calls, (std::vector<std::string>{"a start app", "b start app", "a E 2", "b E 2", "a user u", "b user u"}));
  EXPECT_TRUE(composite.isInitialised());

  // This provider still reports itself as not initialised after a session start, and it takes a
  // key without a value.
  DebugAnalyticsProvider debug;
  debug.StartSession("app");
  debug.LogEventWithVars("E", {"K"});
  EXPECT_FALSE(debug.isInitialised());
}

}  // namespace
