// Whatever a callback of the system's throws, the guard reports it in one error box and returns:
// no exception goes back through the system's frames, and none stacks a second box on the first.
#include "toolkit/Window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "e2e/driver/Driver.h"
#include "toolkit/Application.h"
#include "toolkit/Exception.h"
#include "toolkit/Timer.h"

namespace {

const char kTitle[] = "ミルダン";
const char kFixedText[] = "予期しないエラーが発生しました";

// An error whose text cannot be had: reporting it fails in turn.
class NoText : public std::exception {
 public:
  const char* what() const noexcept override { return nullptr; }
};

class ErrorGuardTest : public testing::Test {
 protected:
  void SetUp() override {
    application_.Initialize();
    application_.SetTitle(kTitle);
  }

  toolkit::TApplication application_;
};

// Reads the first error box of this process from another thread, then answers every box until told
// to stop; `boxes` is how many were up at once when the reading was done.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<bool()> readyToAnswer = [] { return true; })
      : thread_([this, readyToAnswer] { Answer(readyToAnswer); }) {}
  ~BoxAnswerer() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  e2e::MessageBoxContent content;
  std::atomic<size_t> boxes{0};
  std::string failure;

 private:
  void Answer(const std::function<bool()>& readyToAnswer) {
    const DWORD self = GetCurrentProcessId();
    try {
      HWND box = e2e::WaitMessageBox(self);
      content = e2e::ReadMessageBox(box);
      e2e::WaitUntil(readyToAnswer, "the moment to answer");
      boxes = e2e::TopLevelWindows({.processId = self, .className = L"#32770", .visible = true}).size();
      while (!stop_) {
        if (HWND open = e2e::FindMessageBox(self)) e2e::PressButton(open, IDOK);
        Sleep(e2e::kPollInterval);
      }
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(ErrorGuardTest, AnErrorWithoutAUsableTextIsReportedWithTheFixedText) {
  const struct {
    const char* thrown;
    void (*raise)();
  } cases[] = {
      {"an int", [] { throw 42; }},
      {"a std::exception whose text cannot be had", [] { throw NoText(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thrown);
    BoxAnswerer answerer;
    toolkit::CallGuarded(c.raise);
    answerer.Stop();
    ASSERT_EQ(answerer.failure, "");
    EXPECT_TEXT_EQ(answerer.content.caption, kTitle);
    EXPECT_TEXT_EQ(answerer.content.text, kFixedText);
    EXPECT_TRUE(answerer.content.hasIcon);
  }
}

TEST_F(ErrorGuardTest, AnErrorWhileTheErrorBoxIsUpIsNotStackedOnIt) {
  std::atomic<int> ticks{0};
  bool done = false;
  auto* timer = new toolkit::TTimer(&application_);
  timer->SetInterval(20);
  timer->OnTimer = [&](toolkit::TComponent*) {
    // A bounded number of errors, so that stacked boxes (the failure) end too.
    if (done || ticks >= 30) return;
    ++ticks;
    throw toolkit::Exception("tick " + std::to_string(ticks.load()));
  };
  BoxAnswerer answerer([&] { return ticks >= 10; });
  // The first tick's box stays up while the timer goes on ticking and throwing under it.
  application_.ProcessMessagesUntil([&] {
    done = done || (answerer.boxes > 0 && !e2e::FindMessageBox(GetCurrentProcessId()));
    return done;
  });
  timer->SetEnabled(false);
  answerer.Stop();
  ASSERT_EQ(answerer.failure, "");
  EXPECT_TEXT_EQ(answerer.content.text, "tick 1");
  EXPECT_EQ(answerer.boxes, 1u);
  EXPECT_GE(ticks, 10);
}

}  // namespace
