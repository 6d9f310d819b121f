#include <gtest/gtest.h>

#include "support/ProcessState.h"

namespace {

// Every test starts from a fresh process state and leaves one behind, however it ends: the reset runs
// before the fixture is made and after it is gone, so no fixture can forget it.
class FreshProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  return RUN_ALL_TESTS();
}
