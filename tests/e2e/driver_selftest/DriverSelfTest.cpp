// The driver against real windows: our small test subject, the system's message box, the taskbar
// and the screen of the bench's Wine desktop.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "TargetIds.h"
#include "e2e/driver/Driver.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

using namespace e2e;

namespace {

// Selects the test subject's mode through its settings file: "form" gives a [Target] section with
// Mode=form.
RunOptions Target(const char* mode, WORD show = SW_SHOWNORMAL) {
  return {.ini = std::string("[Target]\r\nMode=") + mode + "\r\n", .show = show, .program = Wide(TARGET_EXE)};
}

// The form, its controls, and the keyboard focus in its first edit box.
struct Form {
  // Members are initialised in the order of their declaration, so window is set before the child
  // waits use it. The two edit boxes share a class and are told apart by id. Nothing here waits
  // for the focus; tests that type do so themselves.
  explicit Form(const MildanRun& run)
      : window(run.WaitWindow({.className = target::kFormClass, .visible = true})),
        edit(WaitChild(window, {.className = L"Edit", .id = target::kEditId})),
        password(WaitChild(window, {.className = L"Edit", .id = target::kPasswordId})),
        button(WaitChild(window, {.className = L"Button", .text = target::kButtonText})),
        keyLog(WaitChild(window, {.className = L"Static", .id = target::kKeyLogId})),
        clickLog(WaitChild(window, {.className = L"Static", .id = target::kClickLogId})) {}
  HWND window, edit, password, button, keyLog, clickLog;
};

// Follows one run from its preparation to its end. The process handle and folder name live outside
// the inner scope, so that they can still be checked once the run's destructor has finished.
TEST(DriverRun, StartsACopyWithItsSettingsFileAndCleansUpAfterIt) {
  const std::string ini = "[Target]\r\nMode=form\r\n; 設定\r\n";
  DWORD processId = 0;
  toolkit::KernelHandle process;
  std::string folder;
  {
    bool prepared = false;
    MildanRun run({.ini = ini, .program = Wide(TARGET_EXE), .prepare = [&](const std::string& folder) {
                     EXPECT_EQ(testing_support::ReadBytes(folder + "mildan.ini"), ini);
                     EXPECT_TRUE(testing_support::FileExists(folder + "mildan.exe"));
                     // Expectations inside a callback that is never called cannot fail, so the
                     // flag proves that it ran.
                     prepared = true;
                   }});
    EXPECT_TRUE(prepared);
    processId = run.ProcessId();
    // A handle of the test's own keeps the process object alive after the process ends, so its
    // exit code can still be read.
    process.Reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    ASSERT_TRUE(process);
    folder = run.Folder();
    Form form(run);
    EXPECT_EQ(ProcessOf(form.window), processId);
    EXPECT_EQ(ThreadOf(form.window), run.MainThreadId());
    EXPECT_EQ(run.ExePath(), folder + "mildan.exe");
    EXPECT_EQ(run.IniBytes(), ini);
    EXPECT_TRUE(run.Running());

    // Left hidden on purpose: the check after the scope shows that ending the run brings the
    // taskbar back.
    HideTaskbar();
    EXPECT_FALSE(TaskbarVisible());
  }
  // A timeout of 0 only looks at the state, so the process must already be over when the
  // destructor returns.
  ASSERT_EQ(WaitForSingleObject(process.Get(), 0), WAIT_OBJECT_0) << "the run's end must end the process";
  DWORD exitCode = 0;
  GetExitCodeProcess(process.Get(), &exitCode);
  // Nothing here closes the form, so this code has to come from ending the process, not from the
  // form's own kClosedExitCode.
  EXPECT_EQ(exitCode, 0xDEADu);
  EXPECT_TRUE(TaskbarVisible());
  EXPECT_FALSE(testing_support::FileExists(folder));
}

// What the code page probe, run as the copy, reports: its code page and its own path.
std::string ProbeReport(const MildanRun& run) {
  // The probe writes its file before it exits and returns 0 only if every byte was written, so the
  // report is complete once this wait succeeds.
  EXPECT_EQ(run.WaitForExit(), 0u);
  return testing_support::ReadBytes(run.WideFolder() + L"probe.txt");
}

// Runs the probe once for each pair of folder and code page and compares its report with the path
// and page expected. Some names have characters that the row's page lacks, so the path must stay
// wide all the way. In code page 932 the characters 表 and ソ end in the byte 0x5C, the backslash,
// which would upset a path split byte by byte.
TEST(DriverRun, RunsTheCopyInTheFolderAndWithTheCodePageAsked) {
  const struct {
    const wchar_t* subfolder;
    UINT codePage;
  } cases[] = {
      {L"", 0},  // the system's, 932 on the bench
      {L"田中\\mildan", 1252},
      {L"Zoë\\한글", 932},
      {L"表示\\ソフト", 932},
      {L"田中", CP_UTF8},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(Utf8(row.subfolder) + " at code page " + std::to_string(row.codePage));
    MildanRun run({.program = Wide(CODE_PAGE_PROBE_EXE), .subfolder = row.subfolder, .codePage = row.codePage});
    EXPECT_TRUE(run.WideFolder().ends_with(std::wstring(row.subfolder) + L"\\")) << Utf8(run.WideFolder());
    // A page of 0 asks for none in particular, so the copy should then report the same one as this
    // test process.
    EXPECT_EQ(ProbeReport(run), std::to_string(row.codePage ? row.codePage : GetACP()) + "\n" + Utf8(run.WideExePath()));
  }
}

// The second run gets the first one's folder and no settings text, so the bytes it finds must be
// those written for the first. It ends before the last check, which shows that a run does not
// delete a folder it was merely given.
TEST(DriverRun, StartsAgainInAnEarlierRunsFolderKeepingItsSettingsFile) {
  MildanRun first({.ini = "[Target]\r\n", .program = Wide(CODE_PAGE_PROBE_EXE), .subfolder = L"Zoë"});
  EXPECT_EQ(ProbeReport(first), std::to_string(GetACP()) + "\n" + Utf8(first.WideExePath()));
  EXPECT_THROW(first.Folder(), DriverError) << "a folder name that code page 932 lacks";
  {
    MildanRun again({.program = Wide(CODE_PAGE_PROBE_EXE), .folder = first.WideFolder(), .codePage = 1252});
    EXPECT_EQ(again.WideExePath(), first.WideExePath());
    EXPECT_EQ(ProbeReport(again), "1252\n" + Utf8(first.WideExePath()));
    EXPECT_EQ(again.IniBytes(), "[Target]\r\n");
  }
  EXPECT_TRUE(testing_support::FileExists(first.WideIniPath())) << "the earlier run's folder stays";
}

TEST(DriverRun, PassesTheShowCommand) {
  {
    MildanRun run(Target("form", SW_SHOWMINNOACTIVE));
    Form form(run);
    // A minimised window still counts as visible to the system, which is why Form can find it
    // here.
    EXPECT_TRUE(IsIconic(form.window));
    EXPECT_NE(GetForegroundWindow(), form.window);
  }
  {
    MildanRun run(Target("form", SW_SHOWNORMAL));
    Form form(run);
    EXPECT_FALSE(IsIconic(form.window));
    // Focus in the edit box shows that the window was activated as well as shown.
    WaitForFocus(form.edit);
  }
}

// Pairs every icon with a different way of answering, one run for each row. The lambdas capture
// nothing, so they convert to the plain function pointer in Case.
TEST(DriverMessageBox, ReadsTheSystemsBoxAndAnswersItEachWay) {
  struct Case {
    const char* icon;  // the box's, as the test subject's settings name it
    SystemIcon shown;
    const char* how;
    void (*answer)(HWND box);
    int expected;
  };
  const Case cases[] = {
      {"error", SystemIcon::kError, "OK by its text", [](HWND box) { PressButton(box, L"OK"); }, IDOK},
      {"warning", SystemIcon::kWarning, "Cancel by its id", [](HWND box) { PressButton(box, IDCANCEL); }, IDCANCEL},
      {"information", SystemIcon::kInformation, "Cancel by a real click",
       [](HWND box) { Click(WaitChild(box, {.className = L"Button", .id = IDCANCEL})); }, IDCANCEL},
      {"question", SystemIcon::kQuestion, "Esc",
       [](HWND box) {
         // A key goes to whichever window has the focus, so pressing it before the box has taken
         // the focus could send it elsewhere.
         WaitForFocus(WaitChild(box, {.className = L"Button", .id = IDOK}));
         PressKey(VK_ESCAPE);
       },
       IDCANCEL},
      {"none", SystemIcon::kNone, "Enter on the default button",
       [](HWND box) {
         // Enter presses the focused button, so this wait also settles that the answer will be OK.
         WaitForFocus(WaitChild(box, {.className = L"Button", .id = IDOK}));
         PressKey(VK_RETURN);
       },
       IDOK},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.icon) + ", " + each.how);
    MildanRun run({.ini = std::string("[Target]\r\nMode=messagebox\r\nIcon=") + each.icon + "\r\n",
                   .program = Wide(TARGET_EXE)});
    const HWND box = WaitMessageBox(run.ProcessId());
    const MessageBoxContent content = ReadMessageBox(box);
    EXPECT_TEXT_EQ(content.caption, target::kBoxCaption);
    EXPECT_TEXT_EQ(content.text, target::kBoxText);
    EXPECT_EQ(content.ButtonTexts(), (std::vector<std::wstring>{L"OK", L"キャンセル"}));
    EXPECT_EQ(content.hasIcon, each.shown != SystemIcon::kNone);
    EXPECT_EQ(ShownIcon(box), each.shown);

    each.answer(box);
    // The test subject reports the answer twice, as its exit code and in its settings file: OK
    // gives exit code 1 and the entry Answer=1.
    EXPECT_EQ(run.WaitForExit(), static_cast<DWORD>(each.expected));
    EXPECT_NE(run.IniBytes().find("Answer=" + std::to_string(each.expected)), std::string::npos) << run.IniBytes();
  }
}

TEST(DriverInput, TypesTextWhereTheFocusIs) {
  MildanRun run(Target("form"));
  Form form(run);
  WaitForFocus(form.edit);
  EXPECT_TEXT_EQ(EditText(form.edit), target::kInitialText);
  // The test subject selects its whole initial text at the start, so the typing below replaces
  // that text and is not added to it.
  EXPECT_EQ(EditSelection(form.edit), (Selection{0, 3}));

  const std::wstring typed = L"abc 日本語　ミルダン～①";
  TypeText(typed);
  WaitUntil([&] { return EditText(form.edit) == typed; }, "the typed text");
  // Start and end are equal, an empty selection with the caret behind the last character. The size
  // counts UTF-16 units, as the edit box does.
  EXPECT_EQ(EditSelection(form.edit), (Selection{static_cast<DWORD>(typed.size()), static_cast<DWORD>(typed.size())}));

  // Tab moves the focus because the form's message loop passes keys through IsDialogMessageW.
  PressKey(VK_TAB);
  WaitForFocus(form.password);
  TypeText(L"パス1");
  WaitUntil([&] { return EditText(form.password) == L"パス1"; }, "the password box's text");
  EXPECT_NE(Style(form.password) & ES_PASSWORD, 0);
}

TEST(DriverInput, KeysArriveWithTheModifiersHeld) {
  struct Case {
    WORD key;
    unsigned modifiers;
    const wchar_t* logged;
  };
  const Case cases[] = {
      {VK_RETURN, kNoModifier, L"0D"},         {VK_RETURN, kShift, L"0D Shift"},
      {VK_RETURN, kCtrl, L"0D Ctrl"},          {VK_RETURN, kAlt, L"0D Alt"},
      {VK_RETURN, kShift | kCtrl | kAlt, L"0D Shift Ctrl Alt"},
      {VK_ESCAPE, kNoModifier, L"1B"},         {VK_SPACE, kNoModifier, L"20"},
  };
  MildanRun run(Target("form"));
  Form form(run);
  WaitForFocus(form.edit);
  // The form numbers the keys it logs, so counting along here catches a lost or doubled key: the
  // fourth row must read "4: 0D Alt".
  int count = 0;
  for (const Case& each : cases) {
    PressKey(each.key, each.modifiers);
    // The label is changed by the other process; read too early, it could still show the previous
    // key.
    WaitUntilInputHandled(form.edit);
    EXPECT_TEXT_EQ(Caption(form.keyLog), std::to_wstring(++count) + L": " + each.logged);
  }
  // The default window procedure turns Alt+F4 into closing the form, whose WM_DESTROY handler then
  // posts this exit code.
  PressKey(VK_F4, kAlt);
  EXPECT_EQ(run.WaitForExit(), static_cast<DWORD>(target::kClosedExitCode));
}

TEST(DriverInput, ClicksReachTheButtonWhoseHandlerOpensAModalBox) {
  MildanRun run(Target("form"));
  Form form(run);
  WaitForFocus(form.edit);

  PostClick(form.button);  // returns while the box is up
  HWND box = WaitMessageBox(run.ProcessId());
  EXPECT_EQ(Owner(box), form.window);
  // A modal box disables its owner for as long as it is open.
  EXPECT_FALSE(IsWindowEnabled(form.window));
  const MessageBoxContent content = ReadMessageBox(box);
  EXPECT_TEXT_EQ(content.caption, target::kFormCaption);
  EXPECT_TEXT_EQ(content.text, target::kClickedText);
  EXPECT_EQ(content.ButtonTexts(), std::vector<std::wstring>{L"OK"});
  EXPECT_EQ(ShownIcon(box), SystemIcon::kInformation);
  PressButton(box, IDOK);
  // The form raises the count before it opens the box, so the label needs no wait.
  EXPECT_TEXT_EQ(Caption(form.clickLog), L"1");
  // The owner is enabled again in the other process; a click sent before that would not reach the
  // button.
  WaitUntil([&] { return IsWindowEnabled(form.window) != FALSE; }, "the form enabled again");

  Click(form.button);
  box = WaitMessageBox(run.ProcessId());
  // This second click uses the mouse itself, so the cursor must be left at the button's centre.
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT centre = Centre(WindowRect(form.button));
  EXPECT_EQ(cursor.x, centre.x);
  EXPECT_EQ(cursor.y, centre.y);
  WaitForFocus(WaitChild(box, {.className = L"Button", .id = IDOK}));
  PressKey(VK_RETURN);
  WaitGone(box);
  EXPECT_TEXT_EQ(Caption(form.clickLog), L"2");
}

// The PNG read back by the system's own decoder.
std::vector<std::uint32_t> DecodePng(const std::string& path, UINT& width, UINT& height) {
  // Declared first and so destroyed last: the interfaces below must be released before the
  // apartment is left.
  toolkit::ComApartment com;
  toolkit::ComPtr<IWICImagingFactory> factory;
  toolkit::ComPtr<IWICBitmapDecoder> decoder;
  toolkit::ComPtr<IWICBitmapFrameDecode> frame;
  toolkit::ComPtr<IWICFormatConverter> converter;
  EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             factory.ReceiveVoid()), S_OK);
  // EXPECT_EQ records a failure and goes on, so each pointer is tested before it is used. An early
  // return leaves the caller's width and height at 0, and its size assertions then stop the test
  // before it indexes the empty vector.
  if (!factory) return {};
  EXPECT_EQ(factory->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                               WICDecodeMetadataCacheOnDemand,
                                               reinterpret_cast<IWICBitmapDecoder**>(decoder.ReceiveVoid())), S_OK);
  if (!decoder) return {};
  EXPECT_EQ(decoder->GetFrame(0, reinterpret_cast<IWICBitmapFrameDecode**>(frame.ReceiveVoid())), S_OK);
  EXPECT_EQ(factory->CreateFormatConverter(reinterpret_cast<IWICFormatConverter**>(converter.ReceiveVoid())), S_OK);
  if (!frame || !converter) return {};
  EXPECT_EQ(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                  WICBitmapPaletteTypeCustom), S_OK);
  EXPECT_EQ(frame->GetSize(&width, &height), S_OK);
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  // Rows follow each other without padding at four bytes a pixel, so a width of 1024 makes a
  // stride of 4096.
  EXPECT_EQ(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size() * 4),
                                  reinterpret_cast<BYTE*>(pixels.data())), S_OK);
  // The fourth byte of this format has no defined meaning, so it is cleared.
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFFu;
  return pixels;
}

TEST(DriverScreen, CapturesTheScreenAsShownAndSavesItAsPng) {
  MildanRun run(Target("form"));
  Form form(run);
  WaitForFocus(form.edit);
  const RECT client = ClientRectOnScreen(form.window);
  // The form's own background, right of its controls.
  const RECT patch{client.right - 60, client.bottom - 60, client.right - 20, client.bottom - 20};
  const Rgb background{GetRValue(target::kBackground), GetGValue(target::kBackground), GetBValue(target::kBackground)};
  // The patch runs from 60 to 20 pixels inside the right and bottom edges, 40 each way. All 1600
  // pixels must have the colour, which shows that the form has been painted.
  Screenshot shot = CaptureWhen([&](const Screenshot& s) { return s.Count(patch, background) == 40 * 40; },
                                "the form's background");
  EXPECT_EQ(shot.Width(), 1024);
  EXPECT_EQ(shot.Height(), 768);
  EXPECT_EQ(shot.At(patch.left, patch.top), background);
  EXPECT_NE(shot.At(client.left - 2, client.top - 2), background) << "the frame";
  EXPECT_EQ(shot.Count(WindowRect(Taskbar()), background), 0);
  // Columns run from 0 to 1023, so 1024 is the first one outside.
  EXPECT_THROW(shot.At(1024, 0), DriverError);

  // Settled, the last control is drawn too (a label's grey over the form's blue).
  shot = CaptureSettled();
  EXPECT_EQ(shot.Count(WindowRect(form.clickLog), background), 0);
  const std::string path = shot.Save("driver-selftest-form");
  if (path.empty()) GTEST_SKIP() << "MILDAN_SCREENSHOTS is not set";
  UINT width = 0, height = 0;
  const std::vector<std::uint32_t> decoded = DecodePng(path, width, height);
  ASSERT_EQ(width, 1024u);
  ASSERT_EQ(height, 768u);
  // Counted and checked once after the loops, as an expectation for each of the 786432 pixels
  // could flood the log.
  long different = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const std::uint32_t pixel = decoded[static_cast<size_t>(y) * 1024 + x];
      // Blue is the lowest byte, so shifts of 16 and 8 bring red and green down, and the casts
      // drop the rest.
      const Rgb colour{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                       static_cast<std::uint8_t>(pixel)};
      if (colour != shot.At(x, y)) ++different;
    }
  }
  EXPECT_EQ(different, 0);
}

TEST(DriverWait, ATimeoutSaysWhatWasAwaitedAndWhatThereWas) {
  MildanRun run(Target("form"));
  Form form(run);
  try {
    // No window has this class, so the wait must run out; the line after it is reached only if
    // nothing was thrown.
    run.WaitWindow({.className = L"NoSuchClass"}, 200);
    ADD_FAILURE() << "no timeout";
  } catch (const DriverError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("timed out after 200 ms waiting for a top-level window of class \"NoSuchClass\""),
              std::string::npos) << message;
    // The message must also describe the form that was open, so that a log shows what was there
    // instead.
    EXPECT_NE(message.find("class \"DriverTargetForm\" caption \"" + Utf8(target::kFormCaption) + "\""),
              std::string::npos) << message;
  }
  // The form is still open, so waiting for its exit has to time out too.
  EXPECT_THROW(run.WaitForExit(100), DriverError);
}

TEST(DriverText, MismatchesReadAsText) {
  EXPECT_TEXT_EQ(Wide("ミルダン"), L"ミルダン");
  EXPECT_TEXT_EQ(L"ミルダン", "ミルダン");
  // The index counts from 0: three characters agree, then the shorter text ends where the other
  // has ン, U+30F3.
  EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(L"ミルダ", "ミルダン"), "first difference at index 3: (end) where U+30F3");
  // Both texts and the expressions in UTF-8, as the log shows them.
  EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(L"ミルダ", "ミルダン"),
                          reinterpret_cast<const char*>(u8"L\"ミルダ\" is \"ミルダ\"\nexpected \"ミルダン\", \"ミルダン\""));
  // The two spaces are hard to tell apart in a log, so the message must give their code points.
  EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(L"a b", L"a　b"), "U+0020 where U+3000");
}

}  // namespace
